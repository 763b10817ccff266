// SPDX-License-Identifier: MIT
#pragma once

// A label whose text does not fit shows it cut at the end with an ellipsis,
// and the whole text atop its tooltip. The text itself stays whole, for
// whoever reads or copies it.

#include <QObject>

class QEvent;
class QLabel;

class TElidedLabel : public QObject {
public:
    // Becomes a child of Label.
    explicit TElidedLabel(QLabel& Label);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool Fits() const;

    QLabel& FLabel;
};
