/*
 * Builds the pen's disc as a table of half widths for rows 0 to width / 2, the rows above the
 * centre mirroring those below.
 */
#include "raster/PenDisc.h"

#include <algorithm>
#include <cmath>

namespace konturin::raster {

namespace {

bool InDisc(std::int64_t dx, std::int64_t dy, std::int64_t width) {
  return 4 * (dx * dx + dy * dy) <= width * width;
}

// Largest dx with InDisc(dx, dy); the square root only guesses, the integer test decides.
std::int64_t DiscHalfWidth(std::int64_t dy, std::int64_t width) {
  // Never negative under the root, as dy <= width / 2. Width 5, dy 2: the root of 2.25 gives 1,
  // and the integer test confirms 1 and refuses 2.
  const double guess =
      std::sqrt(static_cast<double>(width * width) / 4.0 - static_cast<double>(dy * dy));
  std::int64_t dx = static_cast<std::int64_t>(guess);
  while (!InDisc(dx, dy, width)) --dx;
  while (InDisc(dx + 1, dy, width)) ++dx;
  return dx;
}

}  // namespace

int EffectivePenWidth(int width) { return std::clamp(width, 1, kMaxPenWidth); }

PenDisc::PenDisc(int width) : width_(EffectivePenWidth(width)) {
  const std::int64_t radius = width_ / 2;
  for (std::int64_t dy = 0; dy <= radius; ++dy) half_.push_back(DiscHalfWidth(dy, width_));
}

}  // namespace konturin::raster
