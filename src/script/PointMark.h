#pragma once

#include "raster/Canvas.h"
#include "raster/Surface.h"

namespace konturin::script {

// How far the arms of the current point's cross reach from its centre, in surface pixels.
inline constexpr int kPointMarkArm = 4;

// Marks the canvas's current point on the screen with a small upright cross, one pixel wide,
// whose pixels take the opposite of the colour under them, so that it shows on any picture.
// The part of the cross off the surface is left out. For the screen only: `view` is a copy of
// the pass's picture.
void MarkCurrentPoint(raster::Surface& view, raster::Point point);

}  // namespace konturin::script
