// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TCanvas;
struct TRect;

// A plain drawing surface: every paint hands its canvas and the exposed
// rectangles, which do not overlap, to OnPaint, which draws everything. OnHint tells what lies
// under the pointer: its text is the tooltip, and the accessible description while the pointer is
// there; elsewhere the description set from outside stands.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    using TPaintHandler = std::function<void(TCanvas& Canvas, const std::vector<TRect>& Exposed)>;

    // The text for a point and the area around it that it holds for; no
    // text where there is nothing to tell.
    struct THint {
        QString Text;
        QRect Area;
    };
    using THintHandler = std::function<THint(const QPoint& Pos)>;

    explicit TPaintBox(QWidget* Parent = nullptr);
    void SetOnPaint(TPaintHandler Handler);
    void SetOnHint(THintHandler Handler);

    // Asks OnHint again for the point under the pointer, after what it
    // answers has changed; a tooltip on show then shows the new text.
    void UpdateHint();

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool event(QEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void DescribeAt(const QPoint& Pos);
    // Shows what OnHint says of Pos, or hides the tooltip where it says
    // nothing; true when it shows.
    bool ShowTip(const QPoint& Pos, const QPoint& GlobalPos);
    void Describe(const QString& Text);

    TPaintHandler FOnPaint;
    THintHandler FOnHint;
    // The description from outside, kept while the pointer's stands instead.
    std::optional<QString> FRestingDescription;
    // Where the pointer was last seen over the box.
    std::optional<QPoint> FPointer;
};
