#include "raster/NearCapsule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "raster/Int128.h"
#include "raster/Spans.h"
#include "raster/SteppedFloor.h"

namespace konturin::raster {

namespace {

// The largest t with 4 t² <= width² · len2: the band's half width in units of the cross product.
std::int64_t BandLimit(std::int64_t width, std::int64_t len2) {
  const Int128 bound = Int128{width} * width * len2;
  auto fits = [&](std::int64_t t) { return 4 * Int128{t} * t <= bound; };
  std::int64_t t =
      static_cast<std::int64_t>(std::sqrt(static_cast<double>(width) * static_cast<double>(width) *
                                          static_cast<double>(len2)) /
                                2);
  while (t > 0 && !fits(t)) --t;
  while (fits(t + 1)) ++t;
  return t;
}

// The part of row y between the perpendiculars through the ends and within the band, for a
// segment going down (dy > 0) and sideways (dx != 0). With u = (px - x0) · sign(dx):
//   band:  -T <= (px - x0) dy - (y - y0) dx <= T
//   slab:  0 < u |dx| + (y - y0) dy < len2
class SlantedBody {
 public:
  SlantedBody(std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy, std::int64_t len2,
              std::int64_t t, std::int64_t first_row)
      : x0_(x0),
        leftwards_(dx < 0),
        band_lo_(t - (first_row - y0) * dx, dy, -dx),
        band_hi_((first_row - y0) * dx + t, dy, dx),
        slab_lo_(-(first_row - y0) * dy, std::abs(dx), -dy),
        slab_hi_((first_row - y0) * dy - len2, std::abs(dx), dy) {}

  Span Row() const {
    const std::int64_t u_lo = slab_lo_.Value() + 1;
    const std::int64_t u_hi = -slab_hi_.Value() - 1;
    const std::int64_t slab_lo = leftwards_ ? x0_ - u_hi : x0_ + u_lo;
    const std::int64_t slab_hi = leftwards_ ? x0_ - u_lo : x0_ + u_hi;
    return {std::max(x0_ - band_lo_.Value(), slab_lo), std::min(x0_ + band_hi_.Value(), slab_hi)};
  }

  void Next() {
    band_lo_.Next();
    band_hi_.Next();
    slab_lo_.Next();
    slab_hi_.Next();
  }

 private:
  std::int64_t x0_;
  bool leftwards_;
  SteppedFloor band_lo_;  // floor((T - (y - y0) dx) / dy)
  SteppedFloor band_hi_;  // floor(((y - y0) dx + T) / dy)
  SteppedFloor slab_lo_;  // floor(-(y - y0) dy / |dx|)
  SteppedFloor slab_hi_;  // floor(((y - y0) dy - len2) / |dx|)
};

// Each row of a steep segment lies a surface's row away from the last, on a cache line of its
// own that is seldom in the cache; fetching the line under the segment some rows ahead lets the
// row's stores find it there instead of waiting for it one after the other.
class RowsAhead {
 public:
  RowsAhead(Surface& surface, std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy,
            std::int64_t top, std::int64_t bottom)
      : pixels_(surface.Bits()),
        width_(surface.Width()),
        last_(bottom - kRows),
        x_step_(static_cast<double>(dx) / static_cast<double>(dy)),
        x_(static_cast<double>(x0) + static_cast<double>(top + kRows - y0) * x_step_) {
    for (std::int64_t y = top; y < top + kRows && y <= bottom; ++y) {
      Fetch(y, static_cast<double>(x0) + static_cast<double>(y - y0) * x_step_);
    }
  }

  // Before row y is painted.
  void Next(std::int64_t y) {
    if (y <= last_) Fetch(y + kRows, x_);
    x_ += x_step_;
  }

 private:
  static constexpr std::int64_t kRows = 12;

  void Fetch(std::int64_t y, double x) const {
    const std::int64_t column = ClampToInt(x, 0, width_ - 1);
    __builtin_prefetch(pixels_ + y * width_ + column, 1);
  }

  const Pixel* pixels_;
  std::int64_t width_;
  std::int64_t last_;
  double x_step_;
  double x_;
};

class NearCapsule {
 public:
  NearCapsule(Point a, Point b, const PenDisc& pen) : pen_(pen) {
    // The capsule is the same from either end; going down keeps dy >= 0.
    if (b.y < a.y) std::swap(a, b);
    x0_ = a.x;
    y0_ = a.y;
    x1_ = b.x;
    y1_ = b.y;
    dx_ = x1_ - x0_;
    dy_ = y1_ - y0_;
    len2_ = dx_ * dx_ + dy_ * dy_;
    t_ = BandLimit(pen.Width(), len2_);
  }

  void Paint(const Ink& ink) const {
    const std::int64_t radius = pen_.Radius();
    const std::int64_t top = std::max<std::int64_t>(y0_ - radius, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y1_ + radius, ink.surface.Height() - 1);
    if (top > bottom) return;
    if (dx_ != 0 && dy_ != 0) {
      SlantedBody body(x0_, y0_, dx_, dy_, len2_, t_, top);
      RowsAhead ahead(ink.surface, x0_, y0_, dx_, dy_, top, bottom);
      // The rows more than the pen's radius from both ends meet neither end's disc.
      const std::int64_t body_from = std::clamp(y0_ + radius + 1, top, bottom + 1);
      const std::int64_t body_to = std::clamp(y1_ - radius, body_from, bottom + 1);
      std::int64_t y = top;
      for (; y < body_from; ++y, body.Next()) {
        ahead.Next(y);
        PaintRow(ink, y, Hull(body.Row(), Discs(y)));
      }
      for (; y < body_to; ++y, body.Next()) {
        ahead.Next(y);
        PaintRow(ink, y, body.Row());
      }
      for (; y <= bottom; ++y, body.Next()) {
        ahead.Next(y);
        PaintRow(ink, y, Hull(body.Row(), Discs(y)));
      }
      return;
    }
    for (std::int64_t y = top; y <= bottom; ++y) {
      PaintRow(ink, y, Hull(StraightBody(y), Discs(y)));
    }
  }

 private:
  static void PaintRow(const Ink& ink, std::int64_t y, Span span) {
    if (!span.Empty()) PaintSpan(ink, y, span);
  }

  Span Disc(std::int64_t cx, std::int64_t dy) const {
    if (dy < -pen_.Radius() || dy > pen_.Radius()) return {};
    const std::int64_t half = pen_.HalfWidth(dy);
    return {cx - half, cx + half};
  }

  Span Discs(std::int64_t y) const { return Hull(Disc(x0_, y - y0_), Disc(x1_, y - y1_)); }

  // Vertical, horizontal or a single point.
  Span StraightBody(std::int64_t y) const {
    if (dy_ != 0) {  // vertical: the rows strictly between the ends
      if (y <= y0_ || y >= y1_) return {};
      const std::int64_t half = t_ / dy_;
      return {x0_ - half, x0_ + half};
    }
    if (dx_ == 0) return {};
    // Horizontal: the columns strictly between the ends, on the rows within the band.
    if (std::abs(y - y0_) * std::abs(dx_) > t_) return {};
    return {std::min(x0_, x1_) + 1, std::max(x0_, x1_) - 1};
  }

  const PenDisc& pen_;
  std::int64_t x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, dx_ = 0, dy_ = 0, len2_ = 0, t_ = 0;
};

bool Near(std::int64_t v) { return v >= -kNearCoordinateLimit && v <= kNearCoordinateLimit; }

}  // namespace

bool IsNearCapsule(const Surface& surface, Point a, Point b) {
  return Near(a.x) && Near(a.y) && Near(b.x) && Near(b.y) && Near(surface.Width()) &&
         Near(surface.Height());
}

void PaintNearCapsule(const Ink& ink, Point a, Point b, const PenDisc& pen) {
  NearCapsule(a, b, pen).Paint(ink);
}

}  // namespace konturin::raster
