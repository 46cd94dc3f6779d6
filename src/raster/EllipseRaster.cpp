#include "raster/EllipseRaster.h"

#include <algorithm>
#include <cmath>

namespace konturin::raster {

namespace {

Span Widened(Span span, std::int64_t by) {
  return span.Empty() ? span : Span{span.lo - by, span.hi + by};
}

// Whether two spans overlap or sit side by side, so that together they are one span.
bool Touch(Span a, Span b) { return std::max(a.lo, b.lo) <= std::min(a.hi, b.hi) + 1; }

}  // namespace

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

void EllipseRaster::PaintInterior(Surface& surface, const Box& box, Pixel pixel) {
  const std::int64_t top = std::max<std::int64_t>(box.t, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b, surface.Height() - 1);
  const Rows rows(box, -1, surface.Width());
  for (std::int64_t j = top; j <= bottom; ++j) PaintSpan(surface, j, rows.Row(j), pixel);
}

// A pixel of the row stays off the curve only when its left, right, upper and lower
// neighbours are all in D: the pixels of [lo + 1, hi - 1] inside both neighbouring rows.
// Written in place: returning the pair made every row wait on a stalled copy.
void EllipseRaster::CurveOf(Span above, Span row, Span below, CurveRow& curve) {
  if (row.Empty()) {
    curve = {};
    return;
  }
  const Span inner{std::max({row.lo + 1, above.lo, below.lo}),
                   std::min({row.hi - 1, above.hi, below.hi})};
  if (above.Empty() || below.Empty() || inner.Empty()) {
    curve = {row, {}};
    return;
  }
  curve = {{row.lo, inner.lo - 1}, {inner.hi + 1, row.hi}};
}

void EllipseRaster::PaintOutline(Surface& surface, const Box& box, const PenDisc& pen,
                                 Pixel pixel) {
  const std::int64_t radius = pen.Radius();
  const std::int64_t top = std::max<std::int64_t>(box.t - radius, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.b + radius, surface.Height() - 1);
  if (top > bottom || surface.Width() == 0) return;

  // Clamping D's spans this far outside the surface keeps every pixel that the widened curve
  // can bring onto the surface exact; what the clamping distorts stays off the surface.
  const std::int64_t margin = radius + 2;
  const Rows rows(box, -margin, surface.Width() - 1 + margin);

  const std::int64_t first_d_row = top - radius - 1;
  const std::int64_t last_d_row = bottom + radius + 1;
  d_rows_.resize(static_cast<std::size_t>(last_d_row - first_d_row + 1));
  for (std::int64_t j = first_d_row; j <= last_d_row; ++j) {
    // D is symmetric about its middle row to the last bit, so a row whose mirror image has
    // been made already is copied instead of computed again.
    const std::int64_t mirror = box.t + box.b - j;
    d_rows_[static_cast<std::size_t>(j - first_d_row)] =
        mirror >= first_d_row && mirror < j
            ? d_rows_[static_cast<std::size_t>(mirror - first_d_row)]
            : rows.Row(j);
  }

  const std::int64_t first_curve_row = top - radius;
  curve_rows_.resize(d_rows_.size() - 2);
  for (std::size_t i = 1; i + 1 < d_rows_.size(); ++i) {
    CurveOf(d_rows_[i - 1], d_rows_[i], d_rows_[i + 1], curve_rows_[i - 1]);
  }

  for (std::int64_t j = top; j <= bottom; ++j) {
    GatherOutlineRow(j, first_curve_row, pen);
    for (const Span& span : out_) PaintSpan(surface, j, span, pixel);
  }
}

void EllipseRaster::GatherOutlineRow(std::int64_t j, std::int64_t first_curve_row,
                                     const PenDisc& pen) {
  // D's rows nest, so the left pieces of neighbouring curve rows overlap or touch, and so do
  // the right pieces: widened by the pen, the lefts make one run and the rights another.
  Span left;
  Span right;
  const std::int64_t radius = pen.Radius();
  for (std::int64_t dy = -radius; dy <= radius; ++dy) {
    const CurveRow& curve = curve_rows_[j + dy - first_curve_row];
    const std::int64_t half = pen.HalfWidth(dy);
    left = Hull(left, Widened(curve.left, half));
    right = Hull(right, Widened(curve.right, half));
  }
  out_.clear();
  if (left.Empty() || right.Empty() || Touch(left, right)) {
    const Span whole = Hull(left, right);
    if (!whole.Empty()) out_.push_back(whole);
    return;
  }
  out_.push_back(left);
  out_.push_back(right);
}

}  // namespace konturin::raster
