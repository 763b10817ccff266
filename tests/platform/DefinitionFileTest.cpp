// SPDX-License-Identifier: MIT
// The definition file: every text a field holds comes back as it was, and
// whatever is not a definition of this format is refused with a reason
// that says where.
#include "DefinitionFile.h"

#include "DefinitionModel.h"
#include "FieldText.h"
#include "StartValues.h"
#include "Texts.h"
#include "cylinderwirkungTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Nines alone form a plain number, so a refusal of such a text comes from its length and not from
// its characters.
std::string Digits(qsizetype N) {
    return std::string(static_cast<size_t>(N), '9');
}

// Writes and reads in memory, so these tests check the format without touching the disk.
TDefinitionRead Reread(const TDefinition& D) {
    return ReadDefinition(DefinitionBytes(D));
}

// A read result holds either the definition or the reason for refusing it. An accepted file gives
// an empty string here, so a test that expects some text also fails when the file was wrongly
// accepted.
QString Refusal(const TDefinitionRead& Read) {
    const QString* Reason = std::get_if<QString>(&Read);
    return Reason ? *Reason : QString();
}

// Texts a field holds as they stand, pasted ones included.
const std::vector<std::string> kHeldTexts{
    "",        "abc",     "1.995",   "+100.00", "-100.00", "20.00", "-0.00", "1e308",
    "1e999",   "2,5",     "1.234,5", "\"",      "\\",      "{}",    "ä",     "€",
    "😀",       "  1 , 5", "+",       "-",       "0x10",    "nan",   "inf",   "1.0000000000000001",
    "<br>&lt", "%1",      "'",       "/*",
};

TEST(DefinitionFile, EveryHeldTextComesBackInEveryField) {
    for (const std::string& Text : kHeldTexts) {
        if (!FieldHoldsText(QString::fromStdString(Text), 0))
            continue; // the refusals have their own test
        TDefinition D = StartDefinition();
        // The same text goes into both test values and every field of each range, so one round
        // trip per text checks them all.
        D.TestSph = Text;
        D.TestCyl = Text;
        for (TRangeTexts& Range : D.Ranges)
            for (std::string& Field : Range.Fields)
                Field = Text;
        const TDefinitionRead Read = Reread(D);
        // Ends the test with the text and the reason; std::get on a refused result would only
        // throw.
        ASSERT_TRUE(std::holds_alternative<TDefinition>(Read))
            << Text << ": " << Refusal(Read).toStdString();
        EXPECT_EQ(std::get<TDefinition>(Read), D) << Text;
    }
}

TEST(DefinitionFile, NotationAndCheckBoxesComeBack) {
    TDefinition D = StartDefinition();
    D.PlusCylinder = false;
    // Only one range is switched off, so a flag written to or read from the wrong range would
    // show.
    D.Ranges[1].Verwenden = false;
    EXPECT_EQ(std::get<TDefinition>(Reread(D)), D);
}

// The longest text each kind of field holds comes back; one character more
// is refused, named by the field.
TEST(DefinitionFile, EachFieldHoldsUpToItsLongestNumber) {
    // K indexes both the table of field descriptions and the texts of a range, which therefore
    // have to keep the same order. The allowed length comes from the field's number of decimals.
    for (size_t K = 0; K < kRangeFields.size(); ++K) {
        const qsizetype Longest = LongestNumberText(kRangeFields[K].Decimals);
        TDefinition D = StartDefinition();
        D.Ranges[2].Fields[K] = Digits(Longest);
        EXPECT_EQ(std::get<TDefinition>(Reread(D)), D) << kRangeFields[K].Key;
        // Index 2 is the third range, and messages count from one, hence "Lieferbereich 3"
        // followed by the field's name.
        D.Ranges[2].Fields[K] = Digits(Longest + 1);
        const QString Reason = Refusal(Reread(D));
        EXPECT_TRUE(Reason.startsWith(QStringLiteral("Lieferbereich 3, ") +
                                      QString::fromUtf8(kRangeFields[K].Name) + ":"))
            << Reason.toStdString();
    }
}

// A definition file as its JSON, to be spoiled by the tests.
QJsonObject StartObject() {
    // Starting from a valid file means that a spoiled one differs in just the entry a test
    // changes, so the refusal can be traced to it.
    return QJsonDocument::fromJson(DefinitionBytes(StartDefinition())).object();
}

QByteArray Bytes(const QJsonObject& Object) {
    return QJsonDocument(Object).toJson();
}

// toArray and toObject return copies, so the changed object has to be put back into the array and
// the array into the root; without both steps the file would stay valid. Range counts from zero:
// the default 1 is reported as "Lieferbereich 2".
QJsonObject WithRangeField(const char* Key, const QJsonValue& Value, qsizetype Range = 1) {
    QJsonObject Root = StartObject();
    QJsonArray Ranges = Root["lieferbereiche"].toArray();
    QJsonObject Object = Ranges[Range].toObject();
    Object[QString::fromLatin1(Key)] = Value;
    Ranges[Range] = Object;
    Root["lieferbereiche"] = Ranges;
    return Root;
}

struct THostileFile {
    // Names the case in a failure message.
    const char* What;
    QByteArray Bytes;
    const char* Reason; // the start of the message, or a part of it that says where
};

std::vector<THostileFile> HostileFiles() {
    QJsonObject Newer = StartObject();
    // One above the version this code writes, so the case stays a newer one when the constant is
    // raised.
    Newer["version"] = kDefinitionVersion + 1;
    QJsonObject Fraction = StartObject();
    Fraction["version"] = 1.5;
    QJsonObject TextVersion = StartObject();
    TextVersion["version"] = "1";
    QJsonObject OtherFormat = StartObject();
    OtherFormat["format"] = "de.example.other";
    QJsonObject NoFormat = StartObject();
    NoFormat.remove("format");
    QJsonObject Unknown = StartObject();
    // An entry the format does not know is refused, not skipped.
    Unknown["farbe"] = "rot";
    QJsonObject NoTest = StartObject();
    NoTest.remove("testwert");
    QJsonObject Notation = StartObject();
    // The notation is compared with its exact spelling, so a capital letter is enough for a
    // refusal.
    Notation["schreibweise"] = "Plus";
    QJsonObject TwoRanges = StartObject();
    QJsonArray Two = TwoRanges["lieferbereiche"].toArray();
    Two.removeLast();
    TwoRanges["lieferbereiche"] = Two;
    QJsonObject TestNumber = StartObject();
    // The number would be a usable value, but the fields are stored as texts so that they come
    // back as they were typed; a JSON number is refused.
    TestNumber["testwert"] = QJsonObject{{"sph", 1.5}, {"zyl", "0.00"}};
    const QByteArray Good = DefinitionBytes(StartDefinition());
    QByteArray Huge = Good;
    // Blanks after the closing brace are valid JSON, so only the size can be the reason for
    // refusing this file. It is over the limit by the length of the good one.
    Huge.append(QByteArray(kDefinitionMaxBytes, ' '));
    QByteArray MissingComma = Good;
    // Takes away the comma after the notation, so the parser meets the next entry where a comma or
    // a closing bracket has to stand.
    MissingComma.replace("\"plus\",", "\"plus\"");
    return {
        {"empty", "", "Die Datei ist leer."},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n", 8), "Die Datei ist keine Definition"},
        {"a JSON list", "[1, 2]", "Die Datei ist keine Definition"},
        {"another format", Bytes(OtherFormat), "Die Datei ist keine Definition"},
        {"no format", Bytes(NoFormat), "Die Datei ist keine Definition"},
        {"newer version", Bytes(Newer), "Die Datei stammt aus einer neueren Version"},
        {"version 1.5", Bytes(Fraction), "„version“: keine gültige Formatversion."},
        {"version as text", Bytes(TextVersion), "„version“: keine gültige Formatversion."},
        {"damaged", MissingComma,
         "Die Datei ist beschädigt: ein „,“ oder eine schließende Klammer fehlt"},
        {"cut short", Good.left(Good.size() / 2), "Die Datei ist unvollständig"},
        {"over 1 MiB", Huge, "Die Datei ist größer als 1 MiB"},
        {"unknown entry", Bytes(Unknown), "unbekannter Eintrag „farbe“"},
        {"no test value", Bytes(NoTest), "der Eintrag „testwert“ fehlt"},
        {"bad notation", Bytes(Notation), "„schreibweise“: weder „plus“ noch „minus“."},
        {"two ranges", Bytes(TwoRanges), "„lieferbereiche“: keine Liste von genau"},
        {"number for text", Bytes(TestNumber), "Testwert, Sphäre: kein Text."},
        {"invisible character", Bytes(WithRangeField("sphBis", QStringLiteral("1\u200b.00"))),
         "Lieferbereich 2, Sphäre bis: der Text enthält Zeichen"},
        {"full-width digit", Bytes(WithRangeField("zylVon", QStringLiteral("\uff11"))),
         "Lieferbereich 2, Zylinder von: der Text enthält Zeichen"},
        {"lone surrogate", Bytes(WithRangeField("zylBis", QString(QChar(0xD800)))),
         "Lieferbereich 2, Zylinder bis: der Text enthält Zeichen"},
        {"check box as text", Bytes(WithRangeField("verwenden", "ja", 0)),
         "Lieferbereich 1, „verwenden“: weder true noch false."},
        {"range as list", Bytes(WithRangeField("zylWirkVon", QJsonArray{}, 2)),
         "Lieferbereich 3, Zylinderwirkung von: kein Text."},
    };
}

TEST(DefinitionFile, RefusesEveryHostileFileSayingWhatAndWhere) {
    for (const THostileFile& File : HostileFiles()) {
        const QString Reason = Refusal(ReadDefinition(File.Bytes));
        // A part of the message is enough, since some of them go on with a position or more
        // detail. No expected part is empty, so an accepted file with its empty reason fails here.
        EXPECT_TRUE(Reason.contains(QString::fromUtf8(File.Reason)))
            << File.What << ": " << Reason.toStdString();
    }
}

TEST(DefinitionFile, RefusesEveryCutOfAGoodFile) {
    const QByteArray Good = DefinitionBytes(StartDefinition());
    // Cut anywhere, short of the closing brace's trailing blanks.
    const qsizetype Last = Good.trimmed().size();
    // Stops one byte before the whole text, which would be valid. With N 0 nothing is left and the
    // message is the one for an empty file; from one byte on it has to be called incomplete, not
    // damaged.
    for (qsizetype N = 0; N < Last; ++N)
        EXPECT_TRUE(Refusal(ReadDefinition(Good.left(N)))
                        .startsWith(N == 0 ? "Die Datei ist leer" : "Die Datei ist unvollständig"))
            << N;
}

// Fills one model from a definition and one by SetStartValues and compares the results, so the two
// ways cannot drift apart. The model counts its ranges from 1.
TEST(DefinitionFile, ClassifiesAsTheWindowFillsTheModel) {
    TCylinderwirkung FromFile;
    TakeDefinition(FromFile, StartDefinition());
    TCylinderwirkung Typed;
    SetStartValues(Typed);
    for (int32_t I = 1; I <= kRangeCount; ++I)
        EXPECT_EQ(FromFile.GetRange(I), Typed.GetRange(I)) << I;
    EXPECT_EQ(FromFile.GetSphGroupCount(), Typed.GetSphGroupCount());
    EXPECT_EQ(FromFile.GetMaxCyl(), Typed.GetMaxCyl());
}

TEST(DefinitionFile, TakesTheTestValueAsShownInTheNotation) {
    TDefinition D = StartDefinition();
    D.PlusCylinder = false;
    D.TestSph = "0";
    // 1.995 is rounded to 2.00 first. Turning to minus cylinder then adds the cylinder to the
    // sphere, 0 + 2.00 = 2.00, and changes its sign to -2.00.
    D.TestCyl = "1.995";            // shown transposed and with two decimals: 2.00 / -2.00
    D.Ranges[0].Fields[4] = "50.5"; // a percentage rounds half to even
    TCylinderwirkung Model;
    TakeDefinition(Model, D);
    EXPECT_FALSE(Model.GetPlusCylinder());
    EXPECT_EQ(Model.GetTestSph(), 2.0);
    EXPECT_EQ(Model.GetTestCyl(), -2.0);
    // 50.5 lies halfway between two whole numbers and goes to the even one, 50. Ranges[0] of the
    // definition is range 1 of the model.
    EXPECT_EQ(Model.GetCylWirkVon(1), 50);
    EXPECT_EQ(Model.GetCylBis(1), -2.0);
}

// Each test gets a new temporary folder, which is removed with its contents when the fixture is
// destroyed, so the tests can use the same file names.
class DefinitionOnDisk : public testing::Test {
protected:
    QString Path(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }
    QTemporaryDir Folder;
};

TEST_F(DefinitionOnDisk, SavesAndOpensKeepingThePermissions) {
    const QString File = Path("a.zylw");
    // SaveDefinition returns a reason only when it fails, so an empty optional means the file was
    // written.
    ASSERT_FALSE(SaveDefinition(File, StartDefinition()));
    // The mode is changed between the two saves, so the second one has to take it over from the
    // existing file. encodeName gives the path as the bytes the system calls expect.
    ASSERT_EQ(::chmod(QFile::encodeName(File).constData(), 0640), 0);
    TDefinition D = StartDefinition();
    D.TestSph = "1.995";
    ASSERT_FALSE(SaveDefinition(File, D));
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(File).constData(), &Status), 0);
    // st_mode also holds the file type; the mask leaves only the permission bits.
    EXPECT_EQ(Status.st_mode & 0777, 0640u);
    EXPECT_EQ(std::get<TDefinition>(OpenDefinition(File)), D);
}

TEST_F(DefinitionOnDisk, AFullDiskKeepsTheOldFile) {
    const QString File = Path("a.zylw");
    ASSERT_FALSE(SaveDefinition(File, StartDefinition()));
    // Only Write is replaced, and the other calls still reach the real file system, so what is
    // left in the folder afterwards is real.
    TFileCalls Full = TFileCalls::System();
    Full.Write = [](int, const void*, size_t) -> ssize_t {
        // Reports the failure as write does, with -1 and the cause in errno.
        errno = ENOSPC;
        return -1;
    };
    TDefinition D = StartDefinition();
    D.PlusCylinder = false;
    const std::optional<QString> Reason = SaveDefinition(File, D, Full);
    ASSERT_TRUE(Reason);
    EXPECT_FALSE(Reason->isEmpty());
    EXPECT_EQ(std::get<TDefinition>(OpenDefinition(File)), StartDefinition());
    // Hidden files are listed too, so a partly written file left under a name with a leading dot
    // would be found.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.zylw")});
}

TEST_F(DefinitionOnDisk, RefusesWhatIsNoFileOrTooLargeUnread) {
    EXPECT_FALSE(Refusal(OpenDefinition(Path("missing.zylw"))).isEmpty());
    // A folder exists and has a path like a file, but it must be refused with a reason as well.
    EXPECT_FALSE(Refusal(OpenDefinition(Folder.path())).isEmpty());
    // A pipe nobody writes to would block the reading for ever.
    const QString Pipe = Path("pipe.zylw");
    // If the kind of file were not checked before reading, this test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    EXPECT_FALSE(Refusal(OpenDefinition(Pipe)).isEmpty());
    QFile Large(Path("large.zylw"));
    ASSERT_TRUE(Large.open(QIODevice::WriteOnly));
    // Sets the length without writing any data, so the test stays quick although the file is 64
    // times the limit. It is closed before it is opened for reading, so the length is already in
    // place.
    ASSERT_TRUE(Large.resize(kDefinitionMaxBytes * 64));
    Large.close();
    EXPECT_TRUE(Refusal(OpenDefinition(Large.fileName())).startsWith("Die Datei ist größer"));
}

} // namespace
