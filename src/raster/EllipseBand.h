#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace konturin::raster {

// The pixels whose centres lie within w / 2 of the ellipse inscribed in a box, row by row.
//
// Everything is in doubled coordinates about the box's centre, where every pixel centre and
// every box edge is an integer: a pixel (x, y) of the box (l, t, r, b) is U = 2x - (l + r),
// V = 2y - (t + b); the semi-axes are A = r - l and B = b - t, and the pen's half width is w.
// The band is symmetric about both axes, so a row is told by the right half (U >= 0) of the
// row |V|: the painted U there run from an inner end to an outer end, both of the parity of
// l + r.
//
// Circles (A = B) are decided exactly, in integers: a pixel is painted when
// U² + V² <= (A + w)² and, where A >= w, (A - w)² <= U² + V². Other ellipses are decided by
// the curves at distance w from them (their parallel curves), solved row by row in double and
// biased outwards: every pixel within w / 2 is painted, and a painted pixel lies within
// w / 2 + 2^-39 (A + B + w) pixels, far below a pixel for any box of 32-bit corners. A row
// costs a few evaluations of the curves, whatever the figure's size.
class EllipseBand {
 public:
  // A, B >= 1 (a box of zero width or height is a segment and is drawn as one); w >= 1.
  // Ends beyond u_limit, a bound of the parity of l + r, are cut to it: the caller's surface
  // lies within it on both sides of the centre.
  void Set(std::int64_t a, std::int64_t b, std::int64_t w, std::int64_t u_parity,
           std::int64_t u_limit);

  // The largest |V| with painted pixels: B + w.
  std::int64_t MaxV() const { return b_ + w_; }

  // The painted U >= 0 of a row, inner..outer; none when inner > outer.
  struct Ends {
    std::int64_t inner;
    std::int64_t outer;
  };
  // The rows |V| = v, v + 2, ..., count of them, all between 0 and MaxV().
  void Rows(std::int64_t v, std::size_t count, Ends* ends);

 private:
  Ends CircleRow(std::int64_t v) const;
  std::int64_t OuterEnd(double x) const;
  std::int64_t InnerEnd(double x) const;

  std::int64_t a_ = 1, b_ = 1, w_ = 1;
  std::int64_t u_parity_ = 0;  // 0 or 1
  std::int64_t u_limit_ = 0;

  // Ellipses only. The rows are solved to within epsilon_ of the curves at distance h_, which
  // exceeds w by twice that.
  double epsilon_ = 0;
  double h_ = 0;
  double outer_meeting_ = 0;  // the outer curve's y where its two charts meet
  // The inner curve, where the ellipse is thicker than the pen: the part of it that bounds the
  // pixels deeper than h_, over T = tan t in [inner_t_lo_, 1 / sqrt(inner_z_hi_)].
  bool has_inner_ = false;
  double inner_t_lo_ = 0;
  double inner_z_hi_ = 0;
  double inner_top_ = 0;       // its highest y
  double inner_centre_x_ = 0;  // its x on the row V = 0
  double inner_meeting_ = 0;

  std::vector<double> outer_x_, inner_x_;
};

}  // namespace konturin::raster
