#pragma once

#include "raster/Box.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Paints every pixel of the box, edges included.
void PaintBoxArea(const Ink& ink, const Box& box);

// Paints the union of the four edge capsules: every pixel whose centre lies within the pen's
// half width of an edge. For width 3 that is a frame three pixels thick centred on the edges.
void PaintFrame(const Ink& ink, const Box& box, const PenDisc& pen);

}  // namespace konturin::raster
