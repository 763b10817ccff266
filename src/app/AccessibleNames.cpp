// SPDX-License-Identifier: MIT
#include "AccessibleNames.h"
#include "ui_cylinderwirkung1.h"

#include "Dtools1.h"
#include "Edit2.h"
#include "NumberText.h"
#include "RangeControls.h"
#include "Texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QString>

#include <array>
#include <cstdint>

namespace {

// What each field means, in kRangeFields' order.
constexpr std::array<const char*, kRangeFieldCount> RangeFieldMeanings{{
    "Untere Sphärengrenze in Dioptrien",
    "Obere Sphärengrenze in Dioptrien",
    "Untere Zylindergrenze in Dioptrien",
    "Obere Zylindergrenze in Dioptrien",
    "Prozent des Zylinders, die zur Sphäre zählen, bevor die untere Sphärengrenze geprüft wird",
    "Prozent des Zylinders, die zur Sphäre zählen, bevor die obere Sphärengrenze geprüft wird",
}};

// Uses the field's own decimal count, so a limit or step is spoken with as many decimals as the
// field is set to.
QString Number(const TNumEdit& Field, double X, bool ShowPlus) {
    return FromLatin1Text(FloatToStrDec(Field.GetDecimals(), ShowPlus, false, X));
}

// The field's own limits and steps, so the description cannot disagree.
QString Description(const TNumEdit& Field, const char* Meaning) {
    // The plus setting applies to the two limits only. The steps are passed false, since they are
    // amounts that count in both directions.
    const bool Plus = Field.GetPlusZeigen();
    // The five texts go into one arg call, which fills the places in a single pass: a percent sign
    // and digit inside Meaning would not be taken for a place.
    return QStringLiteral("%1; Werte von %2 bis %3; Pfeiltasten und Mausrad ändern um %4, mit der "
                          "Umschalttaste um %5")
        .arg(QString::fromUtf8(Meaning), Number(Field, Field.GetMinvalue(), Plus),
             Number(Field, Field.GetMaxvalue(), Plus), Number(Field, Field.GetWheelValue(), false),
             Number(Field, Field.GetWheelValueShift(), false));
}

// Replaces both texts of the control. The parameter Description hides the function of that name in
// here, so callers build the text first.
void Announce(QWidget& Control, const QString& Name, const QString& Description) {
    Control.setAccessibleName(Name);
    Control.setAccessibleDescription(Description);
}

// N counts from 1 and goes to RangeName, whose text starts each name, so that equal fields of
// different ranges can be told apart.
void NameRange(const TRangeControls& Controls, int32_t N) {
    const QString Range = QString::fromStdString(RangeName(N));
    const std::array<TNumEdit*, kRangeFieldCount> Fields = Controls.Fields();
    // One index K serves Fields(), kRangeFields and RangeFieldMeanings, so all three must keep the
    // same order. The compiler does not check that: two swapped entries would describe a field
    // with another one's meaning.
    for (size_t K = 0; K < Fields.size(); ++K)
        Announce(*Fields[K], Range + QStringLiteral(", ") + QString::fromUtf8(kRangeFields[K].Name),
                 Description(*Fields[K], RangeFieldMeanings[K]));
    Announce(*Controls.Verwenden, Range + QStringLiteral(" verwenden"),
             QStringLiteral("Schaltet die Farbe von %1 im Diagramm ein und aus").arg(Range));
}

} // namespace

void NameTestValue(QLabel& Label) {
    // The object name decides the word: a label not called LabSph is announced as the cylinder, so
    // renaming it in the form changes its name here too.
    const bool Sph = Label.objectName() == QStringLiteral("LabSph");
    // With LabSph showing +1.25 the name becomes "Testwert umgerechnet, Sphäre: +1.25".
    Label.setAccessibleName(
        QStringLiteral("Testwert umgerechnet, %1: %2")
            .arg(Sph ? QStringLiteral("Sphäre") : QStringLiteral("Zylinder"), Label.text()));
}

// Dereferences the form's pointers, so the controls must have been created before. Ui is const,
// but the controls it points to are changed.
void NameForScreenReaders(const Ui::TForm1& Ui) {
    int32_t N = 1;
    for (const TRangeControls& Range : RangeControls(Ui))
        NameRange(Range, N++);
    Announce(*Ui.EdSphTest, QString::fromUtf8(kTestSphField.Name),
             Description(*Ui.EdSphTest, "Sphäre der Verordnung, die geprüft wird, in Dioptrien"));
    Announce(*Ui.EdCylTest, QString::fromUtf8(kTestCylField.Name),
             Description(*Ui.EdCylTest,
                         "Zylinder der Verordnung mit Vorzeichen, in Dioptrien; er wird "
                         "in die gewählte Schreibweise umgerechnet"));
    for (QLabel* Label : {Ui.LabSph, Ui.LabCyl}) {
        Label->setAccessibleDescription(
            QStringLiteral("Der Testwert in der gewählten Zylinderschreibweise"));
        // Gives the first name from the text shown now; the description above holds no value and
        // stays valid when the text changes.
        NameTestValue(*Label);
    }
    Ui.RgPlusCylinder->setAccessibleDescription(QStringLiteral(
        "Schreibweise der Zylinder in der Preisdefinition; die Pfeiltasten wechseln"));
    Announce(*Ui.ChkUeberschneidungenZeigen, QString::fromUtf8(kOverlapsText),
             QStringLiteral("Markiert im Diagramm jedes Feld, das mehr als ein eingeschalteter "
                            "Lieferbereich abdeckt"));
    // Its description is the summary itself, set anew with every change.
    Ui.LabZusammenfassung->setAccessibleName(QStringLiteral("Zusammenfassung des Diagramms"));
    Announce(*Ui.PaintBox1, QStringLiteral("Diagramm der Lieferbereiche"),
             QStringLiteral(
                 "Sphäre und Zylinder in Schritten von 0.25 Dioptrien; jedes Feld in der Farbe "
                 "des Lieferbereichs, der es abdeckt, weiß, wenn keiner es abdeckt; der "
                 "Testwert ist rot umrahmt"));
}
