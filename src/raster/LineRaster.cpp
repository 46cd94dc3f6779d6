#include "raster/LineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "raster/Int128.h"
#include "raster/NearCapsule.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"

namespace konturin::raster {

namespace {

// Every row estimate comes from a handful of roundings of terms no larger than its magnitude,
// so its error stays far below magnitude * 2^-40.
constexpr double kRelativeError = 0x1p-40;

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
    const double len = std::sqrt(static_cast<double>(len2_));
    if (dy_ != 0) {
      x_per_row_ = static_cast<double>(dx_) / static_cast<double>(dy_);
      band_half_width_ = radius_ * len / std::abs(static_cast<double>(dy_));
    }
    if (dx_ != 0) y_per_column_ = static_cast<double>(dy_) / static_cast<double>(dx_);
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
    const Estimate e = EstimateRow(y);
    if (e.lo > e.hi + 2 * e.error) return {};
    if (e.error < kSettleLimit) {
      return {std::max(SettleLow(e, y, xmin - 1, xmax + 1), xmin),
              std::min(SettleHigh(e, y, xmin - 1, xmax + 1), xmax)};
    }
    return Search(e, y, xmin, xmax);
  }

 private:
  // A row's span ends in double with a bound on their rounding error. The capsule is convex,
  // so the row meets it in one interval: the hull of what the two end discs and the body
  // between them give.
  struct Estimate {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    double magnitude = 0;  // of the largest term that went into lo or hi
    double error = 0;

    // A piece whose ends cross by less than their error may still hold a pixel centre
    // exactly on the pen's edge, so it counts.
    void Add(double a, double b, double term) {
      if (a > b + 2 * kRelativeError * (term + 1)) return;
      lo = std::min(lo, a);
      hi = std::max(hi, b);
      magnitude = std::max(magnitude, term);
    }
  };

  // Below this error each end has at most one pixel in doubt.
  static constexpr double kSettleLimit = 0.25;

  Estimate EstimateRow(std::int64_t y) const {
    Estimate e;
    AddDisc(x0_, y - y0_, e);
    AddDisc(x1_, y - y1_, e);
    AddBody(y, e);
    e.error = kRelativeError * (e.magnitude + 1);
    return e;
  }

  // The first covered pixel: the one in doubt if the exact rule takes it, else the next.
  std::int64_t SettleLow(const Estimate& e, std::int64_t y, std::int64_t xmin,
                         std::int64_t xmax) const {
    const std::int64_t doubtful = ClampToInt(std::ceil(e.lo - e.error), xmin, xmax);
    const std::int64_t sure = ClampToInt(std::ceil(e.lo + e.error), xmin, xmax);
    return doubtful == sure || Covers(doubtful, y) ? doubtful : sure;
  }

  std::int64_t SettleHigh(const Estimate& e, std::int64_t y, std::int64_t xmin,
                          std::int64_t xmax) const {
    const std::int64_t doubtful = ClampToInt(std::floor(e.hi + e.error), xmin, xmax);
    const std::int64_t sure = ClampToInt(std::floor(e.hi - e.error), xmin, xmax);
    return doubtful == sure || Covers(doubtful, y) ? doubtful : sure;
  }

  // For estimates too coarse to settle: walk each end in the exact rule from the widest guess.
  Span Search(const Estimate& e, std::int64_t y, std::int64_t xmin, std::int64_t xmax) const {
    Span span{ClampToInt(std::ceil(e.lo - e.error), xmin - 1, xmax + 1),
              ClampToInt(std::floor(e.hi + e.error), xmin - 1, xmax + 1)};
    while (span.lo <= span.hi && !Covers(span.lo, y)) ++span.lo;
    while (span.lo <= span.hi && !Covers(span.hi, y)) --span.hi;
    return {std::max(span.lo, xmin), std::min(span.hi, xmax)};
  }

  void AddDisc(std::int64_t cx, std::int64_t dy, Estimate& e) const {
    if (dy < -width_ || dy > width_ || 4 * dy * dy > width_ * width_) return;
    const double k = static_cast<double>(dy);
    const double half = std::sqrt(std::max(0.0, radius_ * radius_ - k * k));
    const double centre = static_cast<double>(cx);
    e.Add(centre - half, centre + half, std::abs(centre) + half);
  }

  // The part of the capsule between the perpendiculars through the two ends.
  void AddBody(std::int64_t y, Estimate& e) const {
    if (dx_ == 0 && dy_ == 0) return;
    double a = -std::numeric_limits<double>::infinity();
    double b = -a;
    double term = 0;
    if (dy_ != 0) {
      // Across the segment: |cross| <= r len, a band around the line's x at this row.
      const double run = static_cast<double>(y - y0_) * x_per_row_;
      const double centre = static_cast<double>(x0_) + run;
      a = centre - band_half_width_;
      b = centre + band_half_width_;
      term = std::abs(static_cast<double>(x0_)) + std::abs(run) + band_half_width_;
    } else {
      const std::int64_t k = y - y0_;
      if (k < -width_ || k > width_ || 4 * k * k > width_ * width_) return;
    }
    if (dx_ != 0) {
      // Along the segment: 0 <= projection <= len², bounded by the two perpendiculars.
      const double from_start = static_cast<double>(y - y0_) * y_per_column_;
      const double from_end = static_cast<double>(y - y1_) * y_per_column_;
      const double at_start = static_cast<double>(x0_) - from_start;
      const double at_end = static_cast<double>(x1_) - from_end;
      a = std::max(a, std::min(at_start, at_end));
      b = std::min(b, std::max(at_start, at_end));
      term = std::max({term, std::abs(static_cast<double>(x0_)) + std::abs(from_start),
                       std::abs(static_cast<double>(x1_)) + std::abs(from_end)});
    } else if (y < std::min(y0_, y1_) || y > std::max(y0_, y1_)) {
      return;
    }
    e.Add(a, b, term);
  }

  std::int64_t x0_, y0_, x1_, y1_, dx_, dy_, width_;
  Int128 len2_ = 0;
  Int128 width2_ = 0;
  double radius_ = 0;
  double x_per_row_ = 0;
  double y_per_column_ = 0;
  double band_half_width_ = 0;
};

}  // namespace

void PaintCapsule(const Ink& ink, Point a, Point b, const PenDisc& pen) {
  if (IsNearCapsule(ink.surface, a, b)) {
    PaintNearCapsule(ink, a, b, pen);
  } else {
    PaintFarCapsule(ink, a, b, pen);
  }
}

void PaintFarCapsule(const Ink& ink, Point a, Point b, const PenDisc& pen) {
  const Capsule capsule(a, b, pen.Width());
  const std::int64_t top = std::max<std::int64_t>(capsule.Top(), 0);
  const std::int64_t bottom = std::min<std::int64_t>(capsule.Bottom(), ink.surface.Height() - 1);
  const std::int64_t xmax = ink.surface.Width() - 1;
  for (std::int64_t y = top; y <= bottom; ++y) {
    const Span span = capsule.RowSpan(y, 0, xmax);
    if (!span.Empty()) PaintSpan(ink, y, span);
  }
}

}  // namespace konturin::raster
