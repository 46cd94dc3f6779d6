#pragma once

#include <cstdint>

#include "raster/Canvas.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Coordinates within this bound keep every product of the row stepping inside int64.
inline constexpr std::int64_t kNearCoordinateLimit = std::int64_t{1} << 28;

// Whether PaintNearCapsule can draw the segment: both ends and the surface within the bound.
bool IsNearCapsule(const Surface& surface, Point a, Point b);

// Paints the capsule of the pen around a-b, the same pixels as the exact rule: a pixel is
// painted when its centre lies in the band |cross| <= width/2 · len between the two
// perpendiculars through the ends, or in the pen's disc at either end. Each row's span ends
// follow from running integer quotients, so a row costs a few additions and no rounding.
void PaintNearCapsule(const Ink& ink, Point a, Point b, const PenDisc& pen);

}  // namespace konturin::raster
