// SPDX-License-Identifier: MIT
#include "DefinitionFile.h"

#include "FieldText.h"
#include "Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <string>

namespace {

// These names are the file format, shared by reading and writing: with one changed, files saved
// before are refused.
constexpr char kFormatKey[] = "format";
constexpr char kVersionKey[] = "version";
constexpr char kNotationKey[] = "schreibweise";
constexpr char kPlusNotation[] = "plus";
constexpr char kMinusNotation[] = "minus";
constexpr char kTestwertKey[] = "testwert";
constexpr char kRangesKey[] = "lieferbereiche";
constexpr char kVerwendenKey[] = "verwenden";

QString Key(const char* Name) {
    return QString::fromLatin1(Name);
}

QString Quoted(const QString& S) {
    return QStringLiteral("„%1“").arg(S);
}

// Why a file is refused; thrown from deep in the reading, caught once.
struct TRefusal {
    QString Reason;
};

// Never returns, so a function may end in a refusal without a return value, as Notation and Root
// do.
[[noreturn]] void Refuse(const QString& Reason) {
    throw TRefusal{Reason};
}

QString NotOurs() {
    return QStringLiteral("Die Datei ist keine Definition von Zylinderwirkung.");
}

// Where: "Lieferbereich 2, Sphäre bis" or "Testwert, Sphäre".
[[noreturn]] void RefuseAt(const QString& Where, const QString& What) {
    Refuse(Where + QStringLiteral(": ") + What);
}

// Exactly these keys, each present.
void RequireKeys(const QJsonObject& Object, const QStringList& Keys, const QString& Where) {
    // Unknown names come first, so a misspelt key is reported by the name that stands in the file
    // and not as a missing one. After this call the reading code can take each value without
    // asking whether it is there.
    for (const QString& Name : Object.keys())
        if (!Keys.contains(Name))
            RefuseAt(Where, QStringLiteral("unbekannter Eintrag %1.").arg(Quoted(Name)));
    for (const QString& Name : Keys)
        if (!Object.contains(Name))
            RefuseAt(Where, QStringLiteral("der Eintrag %1 fehlt.").arg(Quoted(Name)));
}

QJsonObject ObjectAt(const QJsonValue& Value, const QString& Where) {
    if (!Value.isObject())
        RefuseAt(Where, QStringLiteral("kein Objekt mit Einträgen."));
    return Value.toObject();
}

std::string FieldText(const QJsonValue& Value, const TFieldKind& Kind, const QString& Where) {
    if (!Value.isString())
        RefuseAt(Where, QStringLiteral("kein Text."));
    const QString Text = Value.toString();
    // A text with half of a surrogate pair does not survive the way to UTF-8 and back, so it is
    // refused rather than stored changed. The length only picks the wording.
    const QByteArray Utf8 = Text.toUtf8();
    if (QString::fromUtf8(Utf8) != Text || !FieldHoldsText(Text, Kind.Decimals))
        RefuseAt(Where, Text.size() > LongestNumberText(Kind.Decimals)
                            ? QStringLiteral("der Text ist mit %1 Zeichen länger als jede Zahl "
                                             "des Feldes.")
                                  .arg(Text.size())
                            : QStringLiteral("der Text enthält Zeichen, die das Feld nicht so "
                                             "annimmt."));
    return Utf8.toStdString();
}

bool Checked(const QJsonValue& Value, const QString& Where) {
    // toBool would quietly make false of 1 or "true", so the type is checked first.
    if (!Value.isBool())
        RefuseAt(Where, QStringLiteral("weder true noch false."));
    return Value.toBool();
}

void CheckFormatAndVersion(const QJsonObject& Root) {
    // Tested before everything else, so that another program's JSON is called foreign instead of
    // being blamed for its keys.
    if (Root.value(Key(kFormatKey)) != QJsonValue(Key(kDefinitionFormat)))
        Refuse(NotOurs());
    const QJsonValue Version = Root.value(Key(kVersionKey));
    // A missing version or one in quotes becomes -1; 0 and 1.5 are refused as well.
    const double Number = Version.toDouble(-1);
    if (!Version.isDouble() || Number < 1 || Number != std::floor(Number))
        RefuseAt(Quoted(Key(kVersionKey)), QStringLiteral("keine gültige Formatversion."));
    // A newer version is refused here, before the keys are compared: it may have other entries,
    // and the user should hear of the version and not of an unknown entry.
    if (Number > kDefinitionVersion)
        Refuse(QStringLiteral("Die Datei stammt aus einer neueren Version von Zylinderwirkung "
                              "(Formatversion %1); dieses Programm liest Formatversion %2.")
                   .arg(Version.toVariant().toString())
                   .arg(kDefinitionVersion));
}

// Only the exact texts count: "Plus" with a capital is refused, and there is no default to fall
// back on.
bool Notation(const QJsonValue& Value) {
    if (Value == QJsonValue(Key(kPlusNotation)))
        return true;
    if (Value == QJsonValue(Key(kMinusNotation)))
        return false;
    RefuseAt(Quoted(Key(kNotationKey)),
             QStringLiteral("weder %1 noch %2.")
                 .arg(Quoted(Key(kPlusNotation)), Quoted(Key(kMinusNotation))));
}

TRangeTexts Range(const QJsonValue& Value, int32_t I) {
    const QString Name = QString::fromStdString(RangeName(I));
    const QJsonObject Object = ObjectAt(Value, Name);
    QStringList Keys{Key(kVerwendenKey)};
    // The keys come from kRangeFields, as they do in DefinitionBytes, so a field added there is
    // read, written and required at once.
    for (const TFieldKind& Kind : kRangeFields)
        Keys << Key(Kind.Key);
    RequireKeys(Object, Keys, Name);
    TRangeTexts Range;
    Range.Verwenden = Checked(Object.value(Key(kVerwendenKey)),
                              Name + QStringLiteral(", ") + Quoted(Key(kVerwendenKey)));
    for (size_t K = 0; K < kRangeFields.size(); ++K)
        Range.Fields[K] =
            FieldText(Object.value(Key(kRangeFields[K].Key)), kRangeFields[K],
                      Name + QStringLiteral(", ") + QString::fromUtf8(kRangeFields[K].Name));
    return Range;
}

// Reads from the outside in: format and version, the top-level keys, then each value. The first
// fault throws, so a caller gets a complete definition or none.
TDefinition Definition(const QJsonObject& Root) {
    CheckFormatAndVersion(Root);
    const QString Top = QStringLiteral("Die Definition");
    RequireKeys(
        Root,
        {Key(kFormatKey), Key(kVersionKey), Key(kNotationKey), Key(kTestwertKey), Key(kRangesKey)},
        Top);
    TDefinition Definition;
    Definition.PlusCylinder = Notation(Root.value(Key(kNotationKey)));

    const QString TestwertName = QStringLiteral("Testwert");
    const QJsonObject Testwert = ObjectAt(Root.value(Key(kTestwertKey)), TestwertName);
    RequireKeys(Testwert, {Key(kTestSphField.Key), Key(kTestCylField.Key)}, TestwertName);
    Definition.TestSph = FieldText(Testwert.value(Key(kTestSphField.Key)), kTestSphField,
                                   QString::fromUtf8(kTestSphField.Name));
    Definition.TestCyl = FieldText(Testwert.value(Key(kTestCylField.Key)), kTestCylField,
                                   QString::fromUtf8(kTestCylField.Name));

    const QJsonValue Ranges = Root.value(Key(kRangesKey));
    // The exact count keeps List[I - 1] within the list in the loop below; a value of another type
    // fails here too.
    if (!Ranges.isArray() || Ranges.toArray().size() != kWindowRangeCount)
        RefuseAt(
            Quoted(Key(kRangesKey)),
            QStringLiteral("keine Liste von genau %1 Lieferbereichen.").arg(kWindowRangeCount));
    const QJsonArray List = Ranges.toArray();
    for (int32_t I = 1; I <= kWindowRangeCount; ++I)
        Definition.Ranges[size_t(I - 1)] = Range(List[I - 1], I);
    return Definition;
}

// What a parse error in the midst of the data means, in German.
QString ParseError(QJsonParseError::ParseError Error) {
    switch (Error) {
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("ein „:“ fehlt");
    case QJsonParseError::MissingValueSeparator:
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("ein „,“ oder eine schließende Klammer fehlt");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("ein Text endet nicht");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("eine Zahl ist ungültig");
    case QJsonParseError::IllegalEscapeSequence:
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("ein Text ist ungültig");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("die Daten sind zu tief verschachtelt");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("nach dem Ende der Daten folgt noch etwas");
    default:
        return QStringLiteral("die Daten sind ungültig");
    }
}

// Whether the data end with an object, a list or a text still open: the
// file was cut short, wherever the parser stumbled on it.
bool EndsOpen(const QByteArray& Data) {
    // Counting is enough, as this is asked after a failed parse: {"a": [1 ends at depth 2 and is
    // cut short, {"a" 1} ends at 0 and is damaged. Kinds of bracket are not told apart.
    int64_t Depth = 0;
    bool InText = false;
    for (qsizetype I = 0; I < Data.size(); ++I) {
        const char C = Data[I];
        if (InText) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text, and data that break off right after one still count as open.
            if (C == '\\')
                ++I; // the escaped character, a quote say
            else if (C == '"')
                InText = false;
        } else if (C == '"') {
            InText = true;
        } else if (C == '{' || C == '[') {
            ++Depth;
        } else if (C == '}' || C == ']') {
            // May fall below 0: {}} ends at -1 and counts as damaged, not cut short.
            --Depth;
        }
    }
    return InText || Depth > 0;
}

QJsonObject Root(QByteArrayView Bytes) {
    // Trimmed first, so that white space alone counts as empty and the test for the brace sees the
    // first real character.
    const QByteArray Trimmed = QByteArray(Bytes.data(), Bytes.size()).trimmed();
    if (Trimmed.isEmpty())
        Refuse(QStringLiteral("Die Datei ist leer."));
    // Anything else than a JSON object, a picture say, is not ours at all.
    if (!Trimmed.startsWith('{'))
        Refuse(NotOurs());
    QJsonParseError Error;
    const QJsonDocument Document = QJsonDocument::fromJson(Trimmed, &Error);
    if (Error.error == QJsonParseError::NoError)
        return Document.object();
    // Asked before ParseError: a file cut short would otherwise be reported as some missing comma
    // or bracket.
    if (EndsOpen(Trimmed))
        Refuse(QStringLiteral("Die Datei ist unvollständig: sie bricht nach %1 Bytes ab.")
                   .arg(Trimmed.size()));
    Refuse(QStringLiteral("Die Datei ist beschädigt: %1 (bei Byte %2).")
               .arg(ParseError(Error.error))
               .arg(Error.offset));
}

} // namespace

// Writes just the keys that Range and Definition require, each present even when its text is
// empty; an extra or missing one would make them refuse the file.
QByteArray DefinitionBytes(const TDefinition& Definition) {
    const auto Text = [](const std::string& S) { return QString::fromStdString(S); };
    QJsonObject Testwert;
    Testwert.insert(Key(kTestSphField.Key), Text(Definition.TestSph));
    Testwert.insert(Key(kTestCylField.Key), Text(Definition.TestCyl));
    QJsonArray Ranges;
    for (const TRangeTexts& Range : Definition.Ranges) {
        QJsonObject Object;
        Object.insert(Key(kVerwendenKey), Range.Verwenden);
        for (size_t K = 0; K < kRangeFields.size(); ++K)
            Object.insert(Key(kRangeFields[K].Key), Text(Range.Fields[K]));
        Ranges.append(Object);
    }
    QJsonObject Root;
    Root.insert(Key(kFormatKey), Key(kDefinitionFormat));
    Root.insert(Key(kVersionKey), kDefinitionVersion);
    Root.insert(Key(kNotationKey), Key(Definition.PlusCylinder ? kPlusNotation : kMinusNotation));
    Root.insert(Key(kTestwertKey), Testwert);
    Root.insert(Key(kRangesKey), Ranges);
    return QJsonDocument(Root).toJson(QJsonDocument::Indented);
}

TDefinitionRead ReadDefinition(QByteArrayView Bytes) {
    // Tested before parsing, so OpenDefinition can read one byte beyond the limit and leave the
    // message to this place. The shift turns bytes into MiB.
    if (Bytes.size() > kDefinitionMaxBytes)
        return QStringLiteral("Die Datei ist größer als %1 MiB; so groß ist keine Definition.")
            .arg(kDefinitionMaxBytes >> 20);
    try {
        // Root parses the bytes, then Definition checks the values; a refusal from either is
        // caught here and becomes the other alternative of the result.
        return Definition(Root(Bytes));
    } catch (const TRefusal& Refusal) {
        return Refusal.Reason;
    }
}

TDefinitionRead OpenDefinition(const QString& FileName) {
    const QFileInfo Info(FileName);
    if (!Info.exists())
        return QStringLiteral("Die Datei gibt es nicht (mehr).");
    // A pipe or a device would never end, or block the window.
    if (!Info.isFile())
        return QStringLiteral("Das ist keine gewöhnliche Datei.");
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(File.errorString());
    // One byte more than allowed tells a file that is too large.
    const QByteArray Bytes = File.read(kDefinitionMaxBytes + 1);
    // Bytes read before an error must not be parsed: they would look like a file cut short.
    if (File.error() != QFileDevice::NoError)
        return QStringLiteral("Die Datei lässt sich nicht lesen: %1.").arg(File.errorString());
    return ReadDefinition(Bytes);
}

std::optional<QString> SaveDefinition(const QString& FileName, const TDefinition& Definition,
                                      const TFileCalls& Calls) {
    // The bytes are complete before WriteFileWhole is called, and its answer is passed on as it
    // is.
    return WriteFileWhole(FileName, DefinitionBytes(Definition), Calls);
}
