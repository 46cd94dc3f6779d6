#include "raster/RectangleRaster.h"

#include <algorithm>
#include <cstdint>

#include "raster/Spans.h"

namespace konturin::raster {

namespace {

// Row j's share of a horizontal edge at row `edge` running from l to r: the end caps widen it
// by the disc's half width at that distance.
void PaintHorizontalEdge(const Ink& ink, const Box& box, std::int64_t edge, std::int64_t j,
                         const PenDisc& pen) {
  const std::int64_t dy = j - edge;
  if (dy < -pen.Radius() || dy > pen.Radius()) return;
  const std::int64_t half = pen.HalfWidth(dy);
  PaintSpan(ink, j, {box.l - half, box.r + half});
}

}  // namespace

void PaintBoxArea(const Ink& ink, const Box& box) {
  const std::int64_t top = std::max<std::int64_t>(box.t, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b, ink.surface.Height() - 1);
  for (std::int64_t j = top; j <= bottom; ++j) PaintSpan(ink, j, {box.l, box.r});
}

void PaintFrame(const Ink& ink, const Box& box, const PenDisc& pen) {
  const std::int64_t radius = pen.Radius();
  const std::int64_t top = std::max<std::int64_t>(box.t - radius, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b + radius, ink.surface.Height() - 1);
  const std::int64_t side = pen.HalfWidth(0);
  for (std::int64_t j = top; j <= bottom; ++j) {
    PaintHorizontalEdge(ink, box, box.t, j, pen);
    PaintHorizontalEdge(ink, box, box.b, j, pen);
    // Above t and below b the side capsules' caps lie inside the horizontal edges' spans.
    if (j >= box.t && j <= box.b) {
      PaintSpan(ink, j, {box.l - side, box.l + side});
      PaintSpan(ink, j, {box.r - side, box.r + side});
    }
  }
}

}  // namespace konturin::raster
