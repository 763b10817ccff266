// SPDX-License-Identifier: MIT
#pragma once

// Where the chart's squares and labels should be, worked out on its own from
// the picture the chart is meant to show, in dioptres: squares of the
// geometry's size a pitch apart, a group gap more after each whole dioptre,
// the margins for the sphere and the cylinder labels. Only the sizes come
// from the program's geometry, not how it finds columns and rows.

#include "PrintRect.h"
#include "Rect.h"

#include <cstdint>

class TCylinderwirkung;

struct TAnchor {
    int32_t X;
    int32_t Y;
};

// The square of sphere Sph and cylinder |Cyl| on the quarter grid, under the
// model's current extents.
TRect CellRect(const TCylinderwirkung& Model, double Sph, double Cyl);

// Where the label of a whole sphere or a whole cylinder |Cyl| starts: the
// top-left corner of its text box, before the turn for a cylinder label.
TAnchor SphLabelAnchor(const TCylinderwirkung& Model, double Sph);
TAnchor CylLabelAnchor(const TCylinderwirkung& Model, double Cyl);

// The chart's size for Groups whole dioptres across (column 0 one of them)
// or down: the label margin, then each group's squares and its gap after.
int32_t WidthOfGroups(int32_t Groups);
int32_t HeightOfGroups(int32_t Groups);

// Zoomed by Scale, the label margins keep their size and every edge beyond
// them moves to the whole pixel at or before its scaled place.
int32_t ZoomedX(int32_t X, double Scale);
int32_t ZoomedY(int32_t Y, double Scale);
TRect ZoomedRect(const TRect& R, double Scale);
