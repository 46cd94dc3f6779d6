#include "raster/EllipseRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "raster/LineRaster.h"

namespace konturin::raster {

EllipseRaster::Rows::Rows(const Box& box, std::int64_t xmin, std::int64_t xmax)
    : box_(box),
      xmin_(xmin),
      xmax_(xmax),
      cx_(static_cast<double>(box.l + box.r) * 0.5),
      a_(static_cast<double>(box.r - box.l) * 0.5) {}

Span EllipseRaster::Rows::Row(std::int64_t j) const {
  if (j < box_.t || j > box_.b) return {};
  // A box one or two rows tall has no row through the ellipse's middle: each column of it
  // keeps all its rows, as each row of a one-column box keeps its two columns.
  if (box_.b - box_.t <= 1) {
    return {std::clamp(box_.l, xmin_, xmax_), std::clamp(box_.r, xmin_, xmax_)};
  }
  // D is sampled from the ellipse with both semi-axes half a pixel longer. Sampled from the
  // box's own ellipse, the rows and columns through the four extremes would each hold one lone
  // pixel, and every outline would carry a bump there; half a pixel more gives flat ends,
  // and keeps D inside the box.
  // The numerator and denominator are exact in double and |q| < 1, so rows j and t + b - j
  // get the same half width, and the half width never shrinks towards the middle row.
  const double q =
      static_cast<double>(2 * j - (box_.t + box_.b)) / static_cast<double>(box_.b - box_.t + 1);
  const double h = (a_ + 0.5) * std::sqrt(1.0 - q * q);
  double lo = std::ceil(cx_ - h);
  double hi = std::floor(cx_ + h);
  if (lo > hi) {
    lo = std::floor(cx_);
    hi = std::ceil(cx_);
  }
  return {ClampToInt(lo, xmin_, xmax_), ClampToInt(hi, xmin_, xmax_)};
}

void EllipseRaster::PaintInterior(const Ink& ink, const Box& box) {
  const std::int64_t top = std::max<std::int64_t>(box.t, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b, ink.surface.Height() - 1);
  const Rows rows(box, -1, ink.surface.Width());
  for (std::int64_t j = top; j <= bottom; ++j) PaintSpan(ink, j, rows.Row(j));
}

void EllipseRaster::PaintOutline(const Ink& ink, const Box& box, const PenDisc& pen) {
  const Surface& surface = ink.surface;
  const std::int64_t w = pen.Width();
  const std::int64_t a = box.r - box.l;
  const std::int64_t b = box.b - box.t;
  if (a == 0 || b == 0) {
    // Boxes come from 32-bit corners, so the casts are exact.
    PaintCapsule(ink, {static_cast<std::int32_t>(box.l), static_cast<std::int32_t>(box.t)},
                 {static_cast<std::int32_t>(box.r), static_cast<std::int32_t>(box.b)}, pen);
    return;
  }
  if (surface.Width() == 0) return;
  // Doubled coordinates about the centre: U = 2x - sx, V = 2y - sy (see EllipseBand).
  const std::int64_t sx = box.l + box.r;
  const std::int64_t sy = box.t + box.b;
  const std::int64_t top = std::max<std::int64_t>(box.t - w / 2, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b + w / 2, surface.Height() - 1);
  if (top > bottom) return;

  // The rows' |V| make one run of one parity; each is solved once, in increasing order.
  std::int64_t v_min = 0;
  std::int64_t v_max = 0;
  if (2 * top >= sy) {
    v_min = 2 * top - sy;
    v_max = 2 * bottom - sy;
  } else if (2 * bottom <= sy) {
    v_min = sy - 2 * bottom;
    v_max = sy - 2 * top;
  } else {
    v_min = sy & 1;
    v_max = std::max(sy - 2 * top, 2 * bottom - sy);
  }

  // Every U that names a column from -1 to the surface's width lies within the limit.
  const std::int64_t u_parity = sx & 1;
  std::int64_t u_limit = std::max(std::abs(-2 - sx), std::abs(2 * surface.Width() - sx)) + 2;
  if (((u_limit - u_parity) & 1) != 0) ++u_limit;

  band_.Set(a, b, w, u_parity, u_limit);
  v_max = std::min(v_max, band_.MaxV());
  if (v_max < v_min) return;
  ends_.resize(static_cast<std::size_t>((v_max - v_min) / 2 + 1));
  band_.Rows(v_min, ends_.size(), ends_.data());

  for (std::int64_t j = top; j <= bottom; ++j) {
    const std::int64_t v = std::abs(2 * j - sy);
    if (v > v_max) continue;
    const EllipseBand::Ends& e = ends_[static_cast<std::size_t>((v - v_min) / 2)];
    if (e.inner > e.outer) continue;
    // U and sx have the same parity, so the halvings are exact.
    if (e.inner <= 1) {
      PaintSpan(ink, j, {(sx - e.outer) / 2, (sx + e.outer) / 2});
    } else {
      PaintSpan(ink, j, {(sx - e.outer) / 2, (sx - e.inner) / 2});
      PaintSpan(ink, j, {(sx + e.inner) / 2, (sx + e.outer) / 2});
    }
  }
}

}  // namespace konturin::raster
