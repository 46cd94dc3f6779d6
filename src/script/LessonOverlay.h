#pragma once

#include "raster/Color.h"
#include "raster/Surface.h"
#include "script/SurfaceGrid.h"

namespace konturin::script {

// What a front end lays over the picture while a learner works towards a target: the grid and
// the target's ghost. On the screen only: never part of the pass's picture, of a saved picture
// or of konturin-render's.
//
// Both work channel by channel, the same for each, so they draw alike on a surface's pixels
// and on bytes with red and blue the other way round.

// How far a grid line moves a pixel towards its opposite colour, out of 255. The script's
// colours sit at the corners of the colour cube, so a line over any of them moves every
// channel by this much: a weak line stays light over the background, a strong one reads as a
// mid grey over every colour.
inline constexpr int kGridWeight = 96;
inline constexpr int kStrongGridWeight = 160;

// Draws the grid's lines over `shown`; the numbers are the front end's text.
void DrawGridLines(raster::Surface& shown, const SurfaceGrid& grid);

// How far the picture moves towards the target's colour where the target is not background,
// out of 255: half way, so that what is still to be drawn shows as a ghost to trace and what
// is drawn right keeps its colour.
inline constexpr int kTargetGhostWeight = 128;

// Lays the target's ghost over `shown`, within their common part.
void LayTargetGhost(raster::Surface& shown, const raster::Surface& target,
                    raster::Pixel background);

}  // namespace konturin::script
