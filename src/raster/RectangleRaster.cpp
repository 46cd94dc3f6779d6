#include "raster/RectangleRaster.h"

#include <algorithm>
#include <cstddef>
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

// The part of a span that lies within 0..width - 1, as a start and a count (0 when none).
struct OnSurface {
  std::int64_t start = 0;
  std::int64_t count = 0;
};

OnSurface Clipped(Span span, std::int64_t width) {
  const std::int64_t lo = std::max<std::int64_t>(span.lo, 0);
  const std::int64_t hi = std::min<std::int64_t>(span.hi, width - 1);
  return lo > hi ? OnSurface{} : OnSurface{lo, hi - lo + 1};
}

// The same two short pieces in every row from `row` on, `rows` rows, `stride` pixels apart.
// A pen's side is a few pixels wide, so a count known to the compiler makes each piece a few
// plain stores; kCount 0 takes the counts as they come.
template <int kCount>
void PaintPieces(Pixel* row, std::ptrdiff_t stride, std::int64_t rows, OnSurface left,
                 OnSurface right, Pixel pixel) {
  Pixel* a = row + left.start;
  Pixel* b = row + right.start;
  for (std::int64_t j = 0; j < rows; ++j, a += stride, b += stride) {
    if constexpr (kCount > 0) {
      for (int k = 0; k < kCount; ++k) a[k] = pixel;
      for (int k = 0; k < kCount; ++k) b[k] = pixel;
    } else {
      std::fill_n(a, left.count, pixel);
      std::fill_n(b, right.count, pixel);
    }
  }
}

void PaintPiecesOf(Surface& surface, Pixel pixel, std::int64_t first, std::int64_t rows,
                   OnSurface left, OnSurface right) {
  Pixel* row = surface.Row(static_cast<int>(first));
  const std::ptrdiff_t stride = surface.Width();
  if (left.count == right.count) {
    switch (left.count) {
      case 0:
        return;
      case 1:
        return PaintPieces<1>(row, stride, rows, left, right, pixel);
      case 3:
        return PaintPieces<3>(row, stride, rows, left, right, pixel);
      case 5:
        return PaintPieces<5>(row, stride, rows, left, right, pixel);
      default:
        break;
    }
  }
  PaintPieces<0>(row, stride, rows, left, right, pixel);
}

// Rows first..last, which lie apart from both horizontal edges: the two sides alone.
void PaintSides(const Ink& ink, const Box& box, std::int64_t first, std::int64_t last,
                std::int64_t side) {
  if (first > last) return;
  const std::int64_t width = ink.surface.Width();
  const OnSurface left = Clipped({box.l - side, box.l + side}, width);
  const OnSurface right = Clipped({box.r - side, box.r + side}, width);
  const std::int64_t rows = last - first + 1;
  PaintPiecesOf(ink.surface, ink.pixel, first, rows, left, right);
  if (ink.writers != nullptr) PaintPiecesOf(*ink.writers, ink.writer, first, rows, left, right);
}

}  // namespace

void PaintBoxArea(const Ink& ink, const Box& box) {
  const std::int64_t top = std::max<std::int64_t>(box.t, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b, ink.surface.Height() - 1);
  for (std::int64_t j = top; j <= bottom; ++j) PaintSpan(ink, j, {box.l, box.r});
}

void PaintFrameRows(const Ink& ink, const Box& box, const PenDisc& pen, std::int64_t first,
                    std::int64_t last) {
  const std::int64_t side = pen.HalfWidth(0);
  for (std::int64_t j = first; j <= last; ++j) {
    PaintHorizontalEdge(ink, box, box.t, j, pen);
    PaintHorizontalEdge(ink, box, box.b, j, pen);
    // Above t and below b the side capsules' caps lie inside the horizontal edges' spans.
    if (j >= box.t && j <= box.b) {
      PaintSpan(ink, j, {box.l - side, box.l + side});
      PaintSpan(ink, j, {box.r - side, box.r + side});
    }
  }
}

void PaintFrame(const Ink& ink, const Box& box, const PenDisc& pen) {
  const std::int64_t radius = pen.Radius();
  const std::int64_t top = std::max<std::int64_t>(box.t - radius, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b + radius, ink.surface.Height() - 1);
  // Most rows of a frame hold only its sides, the same two pieces in each: those go row after
  // row without a look at the edges. The rows of the edges' bands go one by one.
  const std::int64_t top_band_end = std::min(box.t + radius, bottom);
  const std::int64_t bottom_band_start = std::max(box.b - radius, top);
  if (bottom_band_start - top_band_end < 2) {
    PaintFrameRows(ink, box, pen, top, bottom);
    return;
  }
  PaintFrameRows(ink, box, pen, top, top_band_end);
  PaintSides(ink, box, std::max(top_band_end + 1, top), std::min(bottom_band_start - 1, bottom),
             pen.HalfWidth(0));
  PaintFrameRows(ink, box, pen, bottom_band_start, bottom);
}

}  // namespace konturin::raster
