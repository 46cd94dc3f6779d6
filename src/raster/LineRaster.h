#pragma once

#include "raster/Canvas.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Paints every pixel whose centre lies within the pen's width / 2 of the segment from a to b: a
// capsule with round caps, so consecutive segments meet in round joins. Only the rows on the
// surface are visited. Segments near the surface take exact integer stepping; far ones are
// estimated in double per row and their doubtful ends settled exactly.
void PaintCapsule(const Ink& ink, Point a, Point b, const PenDisc& pen);

// The far method alone, for any coordinates: per-row double estimates with their doubtful ends
// settled by the exact 128-bit rule. PaintCapsule leaves near segments to PaintNearCapsule;
// tests run both methods on the same segments.
void PaintFarCapsule(const Ink& ink, Point a, Point b, const PenDisc& pen);

}  // namespace konturin::raster
