#include "raster/LineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "raster/PenDisc.h"
#include "raster/Spans.h"

namespace konturin::raster {

namespace {

__extension__ typedef __int128 Int128;

// Double estimates of a span end are off by far less than this; the exact test settles the rest.
constexpr double kSlack = 1e-3;

// With coordinates below 2^33 the segment is shorter than 2^34, so a cross product beyond this
// puts the pixel more than 2^28 pixels away: outside any pen. Below it, 4 v² and
// width² len² both fit in 128 bits.
constexpr Int128 kCrossGuard = Int128{1} << 62;

class Capsule {
 public:
  Capsule(Point a, Point b, int width)
      : x0_(a.x), y0_(a.y), x1_(b.x), y1_(b.y), dx_(x1_ - x0_), dy_(y1_ - y0_), width_(width) {
    len2_ = Int128{dx_} * dx_ + Int128{dy_} * dy_;
    width2_ = Int128{width_} * width_;
    radius_ = static_cast<double>(width_) / 2.0;
    len_ = std::sqrt(static_cast<double>(len2_));
  }

  std::int64_t Top() const { return std::min(y0_, y1_) - width_ / 2; }
  std::int64_t Bottom() const { return std::max(y0_, y1_) + width_ / 2; }

  // The exact rule: the centre of (px, py) lies within width / 2 of the segment.
  bool Covers(std::int64_t px, std::int64_t py) const {
    const Int128 ax = px - x0_;
    const Int128 ay = py - y0_;
    const Int128 along = ax * dx_ + ay * dy_;
    if (along <= 0) return 4 * (ax * ax + ay * ay) <= width2_;
    if (along >= len2_) {
      const Int128 bx = px - x1_;
      const Int128 by = py - y1_;
      return 4 * (bx * bx + by * by) <= width2_;
    }
    const Int128 cross = ax * dy_ - ay * dx_;
    if (cross > kCrossGuard || cross < -kCrossGuard) return false;
    return 4 * cross * cross <= width2_ * len2_;
  }

  // The covered pixels of row y that lie in [xmin, xmax].
  Span RowSpan(std::int64_t y, std::int64_t xmin, std::int64_t xmax) const {
    const Span guess = GuessRow(y, xmin - 1, xmax + 1);
    if (guess.Empty()) return guess;
    Span span = guess;
    while (span.lo <= span.hi && !Covers(span.lo, y)) ++span.lo;
    while (span.lo <= span.hi && !Covers(span.hi, y)) --span.hi;
    if (span.Empty()) return span;
    while (span.lo > xmin && Covers(span.lo - 1, y)) --span.lo;
    while (span.hi < xmax && Covers(span.hi + 1, y)) ++span.hi;
    return {std::max(span.lo, xmin), std::min(span.hi, xmax)};
  }

 private:
  // The row's span in double, a little generous, clamped to [xmin, xmax]. The capsule is
  // convex, so the row meets it in one interval: the hull of what the two end discs and the
  // body between them give.
  Span GuessRow(std::int64_t y, std::int64_t xmin, std::int64_t xmax) const {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    auto add = [&](double a, double b) {
      if (a > b + kSlack) return;
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    };
    AddDisc(x0_, y - y0_, add);
    AddDisc(x1_, y - y1_, add);
    AddBody(y, add);
    if (lo > hi) return {};
    return {ClampToInt(std::ceil(lo - kSlack), xmin, xmax),
            ClampToInt(std::floor(hi + kSlack), xmin, xmax)};
  }

  template <typename Add>
  void AddDisc(std::int64_t cx, std::int64_t dy, Add& add) const {
    if (dy < -width_ || dy > width_ || 4 * dy * dy > width_ * width_) return;
    const double k = static_cast<double>(dy);
    const double half = std::sqrt(std::max(0.0, radius_ * radius_ - k * k));
    add(static_cast<double>(cx) - half, static_cast<double>(cx) + half);
  }

  // The part of the capsule between the perpendiculars through the two ends.
  template <typename Add>
  void AddBody(std::int64_t y, Add& add) const {
    if (dx_ == 0 && dy_ == 0) return;
    double a = -std::numeric_limits<double>::infinity();
    double b = -a;
    if (dy_ != 0) {
      // Across the segment: |cross| <= r len, a band around the line's x at this row.
      const double centre =
          static_cast<double>(x0_) +
          static_cast<double>(y - y0_) * (static_cast<double>(dx_) / static_cast<double>(dy_));
      const double half = radius_ * len_ / std::abs(static_cast<double>(dy_));
      a = centre - half;
      b = centre + half;
    } else {
      const std::int64_t k = y - y0_;
      if (k < -width_ || k > width_ || 4 * k * k > width_ * width_) return;
    }
    if (dx_ != 0) {
      // Along the segment: 0 <= projection <= len², bounded by the two perpendiculars.
      const double slope = static_cast<double>(dy_) / static_cast<double>(dx_);
      const double at_start = static_cast<double>(x0_) - static_cast<double>(y - y0_) * slope;
      const double at_end = static_cast<double>(x1_) - static_cast<double>(y - y1_) * slope;
      a = std::max(a, std::min(at_start, at_end));
      b = std::min(b, std::max(at_start, at_end));
    } else if (y < std::min(y0_, y1_) || y > std::max(y0_, y1_)) {
      return;
    }
    add(a, b);
  }

  std::int64_t x0_, y0_, x1_, y1_, dx_, dy_, width_;
  Int128 len2_ = 0;
  Int128 width2_ = 0;
  double radius_ = 0;
  double len_ = 0;
};

}  // namespace

void PaintCapsule(Surface& surface, Point a, Point b, int width, Pixel pixel) {
  const Capsule capsule(a, b, EffectivePenWidth(width));
  const std::int64_t top = std::max<std::int64_t>(capsule.Top(), 0);
  const std::int64_t bottom = std::min<std::int64_t>(capsule.Bottom(), surface.Height() - 1);
  const std::int64_t xmax = surface.Width() - 1;
  for (std::int64_t y = top; y <= bottom; ++y) {
    const Span span = capsule.RowSpan(y, 0, xmax);
    if (!span.Empty()) PaintSpan(surface, y, span, pixel);
  }
}

}  // namespace konturin::raster
