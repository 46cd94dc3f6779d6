#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/Surface.h"

namespace konturin::raster {

// The pixels lo..hi of one row, both ends inclusive; empty when lo > hi.
struct Span {
  std::int64_t lo = 1;
  std::int64_t hi = 0;
  bool Empty() const { return lo > hi; }
};

// The smallest span holding both.
inline Span Hull(Span a, Span b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// Converting a double outside the integer range is undefined behaviour, so every double that
// becomes a coordinate goes through here, clamped to a range just outside the surface.
inline std::int64_t ClampToInt(double value, std::int64_t lo, std::int64_t hi) {
  if (!(value > static_cast<double>(lo))) return lo;  // NaN lands here too
  if (value >= static_cast<double>(hi)) return hi;
  return static_cast<std::int64_t>(value);
}

// What a figure is painted with: its colour on the surface and, while a record of writers is kept
// (RasterCanvas::RecordWriters), the writer's number on the record, a surface of the same size.
// Both take the same spans, so a figure's rows are worked out once for the two.
struct Ink {
  Surface& surface;
  Pixel pixel;
  Surface* writers = nullptr;
  Pixel writer = 0;
};

// Paints the part of the span that lies on the surface; y must be a row of the surface.
inline void PaintSpan(const Ink& ink, std::int64_t y, Span span) {
  const std::int64_t lo = std::max<std::int64_t>(span.lo, 0);
  const std::int64_t hi = std::min<std::int64_t>(span.hi, ink.surface.Width() - 1);
  if (lo > hi) return;
  const int row = static_cast<int>(y);
  std::fill_n(ink.surface.Row(row) + lo, hi - lo + 1, ink.pixel);
  if (ink.writers != nullptr) std::fill_n(ink.writers->Row(row) + lo, hi - lo + 1, ink.writer);
}

}  // namespace konturin::raster
