/*
 * Draws the cross by flipping single pixels, each checked against the surface's bounds, so a
 * centre off the surface needs no special case.
 */
#include "script/PointMark.h"

#include <cstdint>

namespace konturin::script {
namespace {

void Invert(raster::Surface& view, std::int64_t x, std::int64_t y) {
  if (!view.Contains(x, y)) return;
  raster::Pixel& pixel = view.Row(static_cast<int>(y))[x];
  pixel ^= 0x00FFFFFFu;
}

}  // namespace

void MarkCurrentPoint(raster::Surface& view, raster::Point point) {
  const std::int64_t x = point.x;
  const std::int64_t y = point.y;
  Invert(view, x, y);
  // Starts at 1: inverting the centre twice would restore it.
  for (int d = 1; d <= kPointMarkArm; ++d) {
    Invert(view, x - d, y);
    Invert(view, x + d, y);
    Invert(view, x, y - d);
    Invert(view, x, y + d);
  }
}

}  // namespace konturin::script
