#pragma once

#include <cstdint>

#include "raster/Color.h"
#include "raster/Surface.h"

namespace konturin::raster {

// How strongly a target shows through over the picture, out of 255: enough to see what is still
// to be drawn, little enough that the learner's own drawing stays in front.
inline constexpr std::uint32_t kTargetWeight = 110;

// Lays the target over `shown` as a translucent layer, where the two overlap from the top-left
// corner: each pixel the target drew (not its background) at kTargetWeight. Where the picture
// already matches the target it shows unchanged. On the screen only.
void LayTarget(const Surface& target, TGraphicsColor background, Surface& shown);

}  // namespace konturin::raster
