#pragma once

#include "raster/Box.h"
#include "raster/PenDisc.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Paints every pixel of the box, edges included.
void PaintBoxArea(Surface& surface, const Box& box, Pixel pixel);

// Paints the union of the four edge capsules: every pixel whose centre lies within the pen's
// half width of an edge. For width 3 that is a frame three pixels thick centred on the edges.
void PaintFrame(Surface& surface, const Box& box, const PenDisc& pen, Pixel pixel);

}  // namespace konturin::raster
