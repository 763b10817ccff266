// SPDX-License-Identifier: MIT
// Images the style draws the window with, read ahead of its first frame.
#pragma once

class QPixmap;

// Fusion draws every group box's frame from a PNG image in Qt's resources.
// QPixmap reads a file by first asking every image plugin whether it reads
// its format, which loads each plugin and the libraries it needs before the
// window can show; libpng, which Qt's own PNG reader uses, alone reads this
// one here, and the image goes where QPixmap looks first, under the key it
// looks for. Returns the image as the style gets it.
QPixmap ReadGroupBoxFrameAhead();
