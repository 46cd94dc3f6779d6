#include "raster/EllipseBand.h"

#include <algorithm>
#include <cmath>

#include "raster/Int128.h"

namespace konturin::raster {

namespace {

// The rows of an ellipse are solved to this fraction of its size. Every quantity that enters a
// row's test is a handful of roundings of terms no larger than A + B + w, so its error stays
// below 2^-49 of that; the margin lets the solver's stopping test be trusted.
constexpr double kSolveError = 0x1p-40;

// Halley's and Newton's steps converge in one to three rounds; halving a bracket in [0, 1] down
// to neighbouring doubles takes at most about a thousand.
constexpr int kMaxRounds = 1100;

// floor(sqrt(n)) for 0 <= n < 2^70.
std::int64_t FloorSqrt(Int128 n) {
  auto m = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (m > 0 && Int128{m} * m > n) --m;
  while (Int128{m + 1} * (m + 1) <= n) ++m;
  return m;
}

// The smallest m with m² >= n, for 0 < n < 2^70.
std::int64_t CeilSqrt(Int128 n) {
  const std::int64_t m = FloorSqrt(n);
  return Int128{m} * m == n ? m : m + 1;
}

// How many of the heights v, v + 2, ... (count of them) lie at or below `top`, or strictly
// below it.
std::size_t CountUpTo(double v, double top, std::size_t count, bool strictly) {
  if (!(top >= v)) return 0;
  const double steps = (top - v) / 2;
  const double whole = std::floor(steps);
  const double n = strictly && whole == steps ? whole : whole + 1;
  return n >= static_cast<double>(count) ? count : static_cast<std::size_t>(n);
}

// One of the two curves at distance h from the ellipse with semi-axes a and b, outside it
// (sign +1) or inside it (sign -1), over the upper right quarter.
//
// The ellipse's point with parameter t is P = (a cos t, b sin t), its outward unit normal
// n = (b cos t, a sin t) / sqrt(b² cos² t + a² sin² t), and the curve is P + sign h n. With
// T = tan t, 0 <= T <= 1, where the curve is steep:
//   x = a / sqrt(1 + T²) + sign h b / sqrt(b² + a² T²)
//   y = b T / sqrt(1 + T²) + sign h a T / sqrt(b² + a² T²)
// and with Z = 1 / T², 0 <= Z <= 1, where it is flat (the same with x and y, a and b exchanged,
// and sqrt(Z) for T):
//   x = sqrt(Z) (a / sqrt(1 + Z) + sign h b / sqrt(a² + b² Z))
//   y = b / sqrt(1 + Z) + sign h a / sqrt(a² + b² Z).
// Each chart keeps its variable's precision where the other would lose it, so neither end of
// the quarter suffers however thin the ellipse. The outer curve's y rises with T and falls with
// Z everywhere; the inner curve's does so on the part of it that bounds the pixels deeper than
// h, which is all of it that the rows ask about. So each row has one root in its chart.
//
// A root is accepted when the curve's point lies within epsilon of the row: the row's point
// at the curve's x then lies within epsilon of a point at distance exactly h from the ellipse,
// and the distance moves by no more than the point does.
class Parallel {
 public:
  Parallel(double a, double b, double h, double sign, double epsilon)
      : a_(a), b_(b), a2_(a * a), b2_(b * b), sh_(sign * h), epsilon_(epsilon) {}

  // The curve's point at p: y and x (in the flat chart without its factor sqrt(Z)), and with
  // the derivatives of y, for a step towards a root.
  struct Place {
    double y;
    double x;
  };
  struct Point {
    double y;
    double x;
    double dy;   // dy / dT or dy / dZ
    double d2y;  // and the second derivative
  };

  Point At(double p, bool flat) const {
    double r1, r2;
    Inverses(p, flat, r1, r2);
    const double hr2 = sh_ * r2;
    const double r1_3 = r1 * r1 * r1;
    const double h_3 = a_ * b2_ * hr2 * r2 * r2;
    const double x = a_ * r1 + b_ * hr2;
    if (flat) {
      return {b_ * r1 + a_ * hr2, x, -0.5 * (b_ * r1_3 + h_3),
              0.75 * (b_ * r1_3 * r1 * r1 + h_3 * b2_ * r2 * r2)};
    }
    return {p * (b_ * r1 + a_ * hr2), x, b_ * r1_3 + h_3,
            -3.0 * p * (b_ * r1_3 * r1 * r1 + h_3 * a2_ * r2 * r2)};
  }

  Place PlaceAt(double p, bool flat) const {
    double r1, r2;
    Inverses(p, flat, r1, r2);
    const double hr2 = sh_ * r2;
    const double y = b_ * r1 + a_ * hr2;
    return {flat ? y : p * y, a_ * r1 + b_ * hr2};
  }

  // The curve's x at the heights v, v + 2, ... (count of them), whose roots all lie in the
  // chart's bracket [lo, hi], into xs.
  void March(double v, std::size_t count, bool flat, double lo, double hi, double* xs) const;

 private:
  // 1 / sqrt(u1) and 1 / sqrt(u2), where u1 and u2 are 1 + T² and b² + a² T² in the steep
  // chart, 1 + Z and a² + b² Z in the flat one.
  void Inverses(double p, bool flat, double& r1, double& r2) const {
    const double u1 = flat ? 1.0 + p : 1.0 + p * p;
    const double u2 = flat ? a2_ + b2_ * p : b2_ + a2_ * p * p;
    const double s1 = std::sqrt(u1);
    const double s2 = std::sqrt(u2);
    const double q = 1.0 / (s1 * s2);
    r1 = s2 * q;
    r2 = s1 * q;
  }

  // A point of the curve near the rows to come, from which their guesses start.
  struct Base {
    double p = -1;  // none yet
    Point point{};
  };

  // A first guess for the row v: the curve continued from the base to second order. From the
  // last row's base it is a few millionths of the figure's size off, which one step of
  // Halley's method makes a few millionths of a millionth.
  static double Guess(const Base& base, double v) {
    const double inverse = 1 / base.point.dy;
    const double step = (v - base.point.y) * inverse;
    return base.p + step - 0.5 * base.point.d2y * inverse * step * step;
  }

  static double Halley(double p, const Point& q, double f) {
    return p - 2 * f * q.dy / (2 * q.dy * q.dy - f * q.d2y);
  }

  // The sure way: Halley's, else Newton's step, else halving, kept inside a bracket that
  // shrinks at every round; from p. Returns the root; `base` becomes the point there.
  double Search(double v, bool flat, double lo, double hi, double p, Base& base) const;

  double a_, b_, a2_, b2_, sh_, epsilon_;
};

double Parallel::Search(double v, bool flat, double lo, double hi, double p, Base& base) const {
  if (!(p >= lo && p <= hi)) p = flat ? hi : lo;
  Point point = At(p, flat);
  for (int round = 0; round < kMaxRounds; ++round) {
    const double f = point.y - v;
    if (std::abs(f) <= epsilon_) break;
    // The steep chart's y rises with T, the flat chart's falls with Z.
    if ((f < 0) != flat) {
      lo = p;
    } else {
      hi = p;
    }
    double next = Halley(p, point, f);
    if (!(next > lo && next < hi)) next = p - f / point.dy;
    if (!(next > lo && next < hi)) next = lo + 0.5 * (hi - lo);
    // The bracket has shrunk to neighbouring doubles: the root lies within rounding of p.
    if (next == p) break;
    p = next;
    point = At(p, flat);
  }
  base = {p, point};
  return p;
}

void Parallel::March(double v, std::size_t count, bool flat, double lo, double hi,
                     double* xs) const {
  // Each row's guess starts from the point where the row two before was first evaluated, not
  // from its root, in two lanes of alternate rows: a row waits for nothing but one evaluation,
  // and the processor works on several rows at once.
  Base lanes[2];
  const auto row_at = [v](std::size_t k) { return v + 2 * static_cast<double>(k); };
  const auto put = [&](std::size_t k, double p, double x) { xs[k] = flat ? std::sqrt(p) * x : x; };
  // The sure way for row k, from p; the lane then starts again from its root.
  const auto search = [&](Base& lane, std::size_t k, double p) {
    p = Search(row_at(k), flat, lo, hi, p, lane);
    put(k, p, lane.point.x);
  };
  // Takes p, one step from row k's guess, when it is the root; else searches on from there.
  // (Only a point within the bracket lies on the part of the curve that counts.)
  const auto settle = [&](Base& lane, std::size_t k, double p, const Place& place) {
    if (p >= lo && p <= hi && std::abs(place.y - row_at(k)) <= epsilon_) {
      put(k, p, place.x);
    } else {
      search(lane, k, p);
    }
  };
  std::size_t k = 0;
  if (count > 0) search(lanes[0], k++, flat ? hi : lo);
  if (count > 1) {
    search(lanes[1], k, Guess(lanes[0], row_at(k)));
    ++k;
  }
  for (; k + 1 < count; k += 2) {
    const double row_a = row_at(k);
    const double row_b = row_at(k + 1);
    const double guess_a = Guess(lanes[0], row_a);
    const double guess_b = Guess(lanes[1], row_b);
    const Point first_a = At(guess_a, flat);
    const Point first_b = At(guess_b, flat);
    lanes[0] = {guess_a, first_a};
    lanes[1] = {guess_b, first_b};
    const double p_a = Halley(guess_a, first_a, first_a.y - row_a);
    const double p_b = Halley(guess_b, first_b, first_b.y - row_b);
    settle(lanes[0], k, p_a, PlaceAt(p_a, flat));
    settle(lanes[1], k + 1, p_b, PlaceAt(p_b, flat));
  }
  if (k < count) {
    const double row = row_at(k);
    const double guess = Guess(lanes[0], row);
    const Point first = At(guess, flat);
    const double p = Halley(guess, first, first.y - row);
    settle(lanes[0], k, p, PlaceAt(p, flat));
  }
}

}  // namespace

void EllipseBand::Set(std::int64_t a, std::int64_t b, std::int64_t w, std::int64_t u_parity,
                      std::int64_t u_limit) {
  a_ = a;
  b_ = b;
  w_ = w;
  u_parity_ = u_parity;
  u_limit_ = u_limit;
  has_inner_ = false;
  inner_t_lo_ = 0;
  inner_z_hi_ = 0;
  if (a == b) return;

  const auto da = static_cast<double>(a);
  const auto db = static_cast<double>(b);
  epsilon_ = kSolveError * static_cast<double>(a + b + w);
  const double h = h_ = static_cast<double>(w) + 2 * epsilon_;
  outer_meeting_ = Parallel(da, db, h, 1, epsilon_).At(1, false).y;
  // No pixel lies deeper than h inside an ellipse whose smaller semi-axis is h or less.
  has_inner_ = h < std::min(da, db);
  if (!has_inner_) return;
  // Where the ellipse bends more sharply than h at the end of its long axis, the inner curve
  // loops across the axis (a swallowtail); the part that bounds the deep pixels starts where
  // it crosses the axis, and the deep pixels on the axis end sqrt((a² - b²)(b² - h²)) / b from
  // the centre instead of a - h. Likewise at the end of a long vertical axis.
  if (da > db && h * da > db * db) {
    inner_t_lo_ =
        std::sqrt((h * da - db * db) * (h * da + db * db) / (da * da * (db - h) * (db + h)));
    inner_centre_x_ = std::sqrt((da - db) * (da + db) * (db - h) * (db + h)) / db;
  } else {
    inner_centre_x_ = da - h;
  }
  if (db > da && h * db > da * da) {
    inner_z_hi_ = (h * db - da * da) * (h * db + da * da) / (db * db * (da - h) * (da + h));
    inner_top_ = std::sqrt((db - da) * (db + da) * (da - h) * (da + h)) / da;
  } else {
    inner_top_ = db - h;
  }
  inner_meeting_ = Parallel(da, db, h, -1, epsilon_).At(1, false).y;
}

void EllipseBand::Rows(std::int64_t v, std::size_t count, Ends* ends) {
  if (a_ == b_) {
    for (std::size_t k = 0; k < count; ++k) {
      ends[k] = CircleRow(v + 2 * static_cast<std::int64_t>(k));
    }
    return;
  }
  const auto da = static_cast<double>(a_);
  const auto db = static_cast<double>(b_);
  const auto dv = static_cast<double>(v);

  outer_x_.resize(count);
  const Parallel outer(da, db, h_, 1, epsilon_);
  const std::size_t steep = CountUpTo(dv, outer_meeting_, count, false);
  outer.March(dv, steep, false, 0, 1, outer_x_.data());
  outer.March(dv + 2 * static_cast<double>(steep), count - steep, true, 0, 1,
              outer_x_.data() + steep);

  // The rows below the inner curve's top have pixels deeper than h, which stay unpainted.
  const std::size_t deep = has_inner_ ? CountUpTo(dv, inner_top_, count, true) : 0;
  inner_x_.resize(deep);
  std::size_t k = 0;
  if (deep > 0 && v == 0) inner_x_[k++] = inner_centre_x_;
  if (k < deep) {
    const Parallel inner(da, db, h_, -1, epsilon_);
    const double from = dv + 2 * static_cast<double>(k);
    double* xs = inner_x_.data() + k;
    const std::size_t n = deep - k;
    if (inner_t_lo_ >= 1) {
      inner.March(from, n, true, inner_z_hi_, 1 / (inner_t_lo_ * inner_t_lo_), xs);
    } else if (inner_z_hi_ >= 1) {
      inner.March(from, n, false, inner_t_lo_, 1 / std::sqrt(inner_z_hi_), xs);
    } else {
      const std::size_t low = CountUpTo(from, inner_meeting_, n, false);
      inner.March(from, low, false, inner_t_lo_, 1, xs);
      inner.March(from + 2 * static_cast<double>(low), n - low, true, inner_z_hi_, 1, xs + low);
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t outer_end = OuterEnd(outer_x_[i]);
    const std::int64_t inner_end = i < deep ? InnerEnd(inner_x_[i]) : u_parity_;
    ends[i] = inner_end <= outer_end ? Ends{inner_end, outer_end} : Ends{1, 0};
  }
}

// A pixel is painted when 4 d² <= (2r + w)² and, where 2r >= w, (2r - w)² <= 4 d², d being its
// centre's distance from the circle's centre; in doubled coordinates 4 d² = U² + V², 2r = A.
EllipseBand::Ends EllipseBand::CircleRow(std::int64_t v) const {
  const Int128 v2 = Int128{v} * v;
  const Int128 outer2 = Int128{a_ + w_} * (a_ + w_) - v2;
  if (outer2 < 0) return {1, 0};
  std::int64_t outer = FloorSqrt(outer2);
  if (((outer - u_parity_) & 1) != 0) --outer;
  if (outer < 0) return {1, 0};
  std::int64_t inner = u_parity_;
  if (a_ > w_) {
    const Int128 inner2 = Int128{a_ - w_} * (a_ - w_) - v2;
    if (inner2 > 0) {
      inner = CeilSqrt(inner2);
      if (((inner - u_parity_) & 1) != 0) ++inner;
    }
  }
  if (inner > outer) return {1, 0};
  return {std::min(inner, u_limit_), std::min(outer, u_limit_)};
}

// The largest U of the row's parity at or left of x >= 0, cut to the limit.
std::int64_t EllipseBand::OuterEnd(double x) const {
  if (!(x < static_cast<double>(u_limit_))) return u_limit_;
  std::int64_t u = x >= 0 ? static_cast<std::int64_t>(x) : -1;  // floor
  if (((u - u_parity_) & 1) != 0) --u;
  return u;
}

// The smallest U >= 0 of the row's parity at or right of x, cut to the limit.
std::int64_t EllipseBand::InnerEnd(double x) const {
  if (!(x < static_cast<double>(u_limit_))) return u_limit_;
  std::int64_t u = 0;
  if (x > 0) {
    u = static_cast<std::int64_t>(x);  // ceil
    if (static_cast<double>(u) < x) ++u;
  }
  if (((u - u_parity_) & 1) != 0) ++u;
  return u;
}

}  // namespace konturin::raster
