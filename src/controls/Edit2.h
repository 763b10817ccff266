// SPDX-License-Identifier: MIT
#pragma once

// Edit fields for dioptre values: a right-aligned line edit, and a field that
// holds one number as text, filters what is typed, steps with the arrow keys
// and the wheel, and signals a value outside its limits by its colour.

#include "Colors.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QPaintEvent;
class QWheelEvent;

// A single-line edit that shows its text right-aligned.
class TEdRight : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdRight(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;

    bool FFirstPaint = true;
};

// A field whose value is always the number its text holds (0 for text that is
// no number). Nothing else is stored: Value reads and writes the text.
class TNumEdit : public TEdRight {
    Q_OBJECT
    Q_PROPERTY(double Value READ GetValue WRITE SetValue STORED false)
    Q_PROPERTY(double Maxvalue READ GetMaxvalue WRITE SetMaxvalue)
    Q_PROPERTY(double Minvalue READ GetMinvalue WRITE SetMinvalue)
    Q_PROPERTY(bool PlusZeigen READ GetPlusZeigen WRITE SetPlusZeigen)
    Q_PROPERTY(int Decimals READ GetDecimals WRITE SetDecimals)
    Q_PROPERTY(QString FehlerMessage READ GetFehlerMessage WRITE SetFehlerMessage)
    Q_PROPERTY(bool Virtelschritte READ GetVirtelschritte WRITE SetVirtelschritte)
    Q_PROPERTY(double WheelValue READ GetWheelValue WRITE SetWheelValue)
    Q_PROPERTY(double WheelValueShift READ GetWheelValueShift WRITE SetWheelValueShift)
    Q_PROPERTY(uint Normalfarbe READ GetNormalfarbe WRITE SetNormalfarbe)
    Q_PROPERTY(uint Fehlerfarbe READ GetFehlerfarbe WRITE SetFehlerfarbe)

public:
    // Raised by a text change whose value lies outside [minvalue, maxvalue].
    using TNumEditError =
        std::function<void(QObject* Sender, double maxvalue, double minvalue, double& value)>;

    explicit TNumEdit(QWidget* Parent = nullptr);

    // The number in the text; 0 for text that is no number or lies beyond the double range.
    double GetValue() const;
    // GetValue rounded half to even to 64 bits, of which the low 32 bits; 0 from 2^63 on.
    int32_t GetIntValue() const;
    // Shows X with the field's decimals and sign rule.
    virtual void SetValue(double X);

    double GetMaxvalue() const { return FMaxvalue; }
    void SetMaxvalue(double X) { FMaxvalue = X; }
    double GetMinvalue() const { return FMinvalue; }
    void SetMinvalue(double X) { FMinvalue = X; }
    bool GetPlusZeigen() const { return FPlusZeigen; }
    void SetPlusZeigen(bool B) { FPlusZeigen = B; }
    int32_t GetDecimals() const { return FDecimals; }
    // Also shows the text again with the new number of decimals; N is taken
    // within 0 to kMaxDecimals.
    void SetDecimals(int32_t N);
    QString GetFehlerMessage() const { return FFehlerMessage; }
    void SetFehlerMessage(const QString& S) { FFehlerMessage = S; }
    bool GetVirtelschritte() const { return FVirtelschritte; }
    void SetVirtelschritte(bool B) { FVirtelschritte = B; }
    double GetWheelValue() const { return FWheelValue; }
    void SetWheelValue(double X) { FWheelValue = X; }
    double GetWheelValueShift() const { return FWheelValueShift; }
    void SetWheelValueShift(double X) { FWheelValueShift = X; }
    // The colours only take effect at the next UpdateFarbe.
    TColor GetNormalfarbe() const { return FNormalfarbe; }
    void SetNormalfarbe(TColor Color) { FNormalfarbe = Color; }
    TColor GetFehlerfarbe() const { return FFehlerfarbe; }
    void SetFehlerfarbe(TColor Color) { FFehlerfarbe = Color; }
    const TNumEditError& GetOnNumEditError() const { return FOnNumEditError; }
    void SetOnNumEditError(TNumEditError Handler) { FOnNumEditError = std::move(Handler); }

    // Background := Fehlerfarbe while the value lies outside the limits (a limit
    // itself is inside), else Normalfarbe.
    void UpdateFarbe();
    void DoNumEditError(double maxvalue, double minvalue, double& value);

signals:
    void OnChange();

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    // Where the text SetValue shows goes: it replaces the text and its undo
    // history, as any text set from outside does; or, for the user's own
    // steps and the reformatting on leaving, it is typed over the text, so
    // that the context menu's undo takes it back, one step at a time, however
    // often the step sets the text.
    enum class TUndoStep { None, Starting, Started };
    class TUndoStepScope;

    // The colour properties travel as plain numbers through the meta-object system.
    void SetNormalfarbe(uint Color) { SetNormalfarbe(static_cast<TColor>(Color)); }
    void SetFehlerfarbe(uint Color) { SetFehlerfarbe(static_cast<TColor>(Color)); }

    // The number in the text, or nothing when it lies beyond the double range.
    std::optional<double> TextValue() const;
    void TextChanged();
    bool KeyAccepted(QChar Typed) const;
    void PassOnWithoutText(QKeyEvent& Event);
    void ShowText(const QString& Text);
    void StepValue(bool Up, double Step);
    void ShowDisplayForm();
    void FocusMoved(QWidget* Old, QWidget* Now);
    // The length of the longest text a number of this field is written with.
    qsizetype LongestNumberText() const;
    // Kept while the decimals stay: every text the field is given is checked
    // against it, and writing the longest number takes hundreds of digits.
    mutable std::optional<qsizetype> FLongestNumberText;

    double FMaxvalue = 0;
    double FMinvalue = 0;
    int32_t FDecimals = 0;
    TNumEditError FOnNumEditError;
    bool FPlusZeigen = false;
    bool FVirtelschritte = false;
    QString FFehlerMessage;
    double FWheelValue = 0;
    double FWheelValueShift = 0;
    TColor FFehlerfarbe = clWindow;
    TColor FNormalfarbe = clWindow;
    // Wheel movement of less than a notch, kept for the next event
    // (high-resolution wheels).
    int FWheelRest = 0;
    // The focus went away for a while only: the field is left, and shows its
    // display form, once the focus moves on to another control.
    bool FOwesDisplayForm = false;
    TUndoStep FUndoStep = TUndoStep::None;
    // The text TextValue read last, none before the first, and what it read there.
    mutable std::optional<QString> FReadText;
    mutable std::optional<double> FReadValue;
};
