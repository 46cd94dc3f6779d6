#pragma once

#include "common/Figures.h"
#include "raster/Color.h"

namespace konturin::bench {

// Workloads 5 and 6: fills from the middle of the surface, bounded by black.
inline constexpr int kSurfaceFills = 100;
inline constexpr int kCircleFills = 1000;
inline constexpr int kCircleRadius = 100;
inline constexpr int kFillSeedX = kWidth / 2;
inline constexpr int kFillSeedY = kHeight / 2;
// Workload 5 again on a surface of the window's first size, which the processor's cache holds.
inline constexpr int kSmallWidth = 543;
inline constexpr int kSmallHeight = 441;

// Alternating colours make every fill repaint every pixel it reaches.
inline constexpr raster::TGraphicsColor kFillPaints[] = {raster::clRed, raster::clBlue};

}  // namespace konturin::bench
