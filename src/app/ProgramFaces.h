// SPDX-License-Identifier: MIT
#pragma once

// The faces the window's texts are shown in; header-only, so that the
// same-form floor of the benchmark shows its texts in the same faces.

#include "Faces.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

// The layout names the classic dialog font. Liberation Sans stands in for it
// in the captions, though its letters are wider; the numeric fields, whose
// texts must fit fixed boxes, bring a narrower face of their own. Tooltips,
// menus and dialogs take the application's font: the same face, at the size
// the system gives them.
inline void UseProgramFaces() {
    const QStringList CaptionFaces{QString::fromLatin1(kStandInFace), QStringLiteral("Arial")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), CaptionFaces);
    QFont ProgramFont = QApplication::font();
    ProgramFont.setFamilies(CaptionFaces);
    QApplication::setFont(ProgramFont);
}
