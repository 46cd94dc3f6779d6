#pragma once

#include <cstdint>

#include "raster/Canvas.h"
#include "raster/Surface.h"
#include "script/PixelLines.h"

namespace konturin::script {

// What a front end shows over a picture about one of its lines. On the screen only: never part
// of the pass's picture, of a saved picture or of konturin-render's.

// How far a pixel the line did not write moves towards the face colour, out of 255.
inline constexpr int kFadeWeight = 180;
// The mark of a current point: a cross whose arms reach this many pixels either side of it,
// black on a white edge, to be seen on any colour.
inline constexpr int kCrossArm = 5;

// `shown` becomes `picture` with every pixel that `record` does not name `line` for faded
// towards `face`, so that what the line drew stands out; after a line that drew nothing still
// visible, all of it is faded. The record must be of the picture: of its size.
void FadeAllButLine(const raster::Surface& picture, const PixelLines& record, std::int32_t line,
                    raster::Pixel face, raster::Surface& shown);

// Marks the point on `shown` with the cross; what falls off the surface is left out.
void MarkPoint(raster::Surface& shown, raster::Point at);

}  // namespace konturin::script
