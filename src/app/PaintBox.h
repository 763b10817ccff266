#pragma once

#include <QWidget>

#include <functional>

class TCanvas;
struct TRect;

// A plain drawing surface: every paint hands its canvas and the exposed
// rectangle to OnPaint, which draws everything.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using TPaintHandler = std::function<void(TCanvas& Canvas, const TRect& Exposed)>;

    explicit TPaintBox(QWidget* Parent = nullptr);
    void SetOnPaint(TPaintHandler Handler);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TPaintHandler FOnPaint;
};
