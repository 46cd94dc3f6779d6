#pragma once

#include "raster/Canvas.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Paints every pixel whose centre lies within width / 2 of the segment from a to b: a capsule
// with round caps, so consecutive segments meet in round joins. Only the rows on the surface
// are visited.
void PaintCapsule(Surface& surface, Point a, Point b, int width, Pixel pixel);

}  // namespace konturin::raster
