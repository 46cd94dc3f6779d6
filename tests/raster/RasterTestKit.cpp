/*
 * Gives the raster tests their text pictures and an independent geometry to compare drawings with.
 * Picture and ReferencePicture use the same '#' and '.' layout, so a drawn surface and a predicate
 * such as WithinPen can be compared as strings. EllipseDistance folds a point into one quadrant
 * and hands it to QuadrantDistance, which needs the bisection in ClosestPointRoot only for points
 * off both axes. SurfaceOf goes the other way and builds a surface from text.
 */
#include "raster/RasterTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "raster/Int128.h"

namespace konturin::raster::testing {

std::string Picture(const Surface& surface, TGraphicsColor ink) {
  std::string text;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) text += surface.ColorAt(x, y) == ink ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string ReferencePicture(int width, int height,
                             const std::function<bool(std::int64_t, std::int64_t)>& painted) {
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) text += painted(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

bool WithinPen(std::int64_t x, std::int64_t y, Point a, Point b, int width) {
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  const std::int64_t px = x - a.x;
  const std::int64_t py = y - a.y;
  const std::int64_t len2 = dx * dx + dy * dy;
  const std::int64_t dot = px * dx + py * dy;
  const std::int64_t w2 = static_cast<std::int64_t>(width) * width;
  // Distances stay squared and doubled to avoid roots and halves: d <= width / 2 becomes 4 d² <=
  // width². With width 3, an offset of (1, 1) gives 8 <= 9 and is inside; (2, 0) gives 16 and is
  // outside.
  if (len2 == 0 || dot <= 0) return 4 * (px * px + py * py) <= w2;
  if (dot >= len2) {
    const std::int64_t qx = x - b.x;
    const std::int64_t qy = y - b.y;
    return 4 * (qx * qx + qy * qy) <= w2;
  }
  // The nearest point is a + (dot / len2) d; scaled by len2 to stay in integers.
  const std::int64_t ex = len2 * px - dot * dx;
  const std::int64_t ey = len2 * py - dot * dy;
  // Both sides carry the factor len2². For a = (0, 0), b = (10, 0), pixel (5, 1) and width 3, len2
  // is 100 and dot is 50, so ex = 0, ey = 100 and 40000 <= 90000 holds.
  return 4 * (ex * ex + ey * ey) <= w2 * len2 * len2;
}

namespace {

// The root s of (r0 z0 / (s + r0))² + (z1 / (s + 1))² = 1 that gives the closest point, by
// bisection until the interval cannot shrink.
long double ClosestPointRoot(long double r0, long double z0, long double z1, long double g) {
  const long double n0 = r0 * z0;
  // The function falls as s grows, and the two ends bracket its root. At z1 - 1 the second term
  // alone is 1, so the value is not negative. For a point inside the ellipse the value at s = 0 is
  // the given negative g, so 0 serves as the upper end.
  long double s0 = z1 - 1;
  long double s1 = g < 0 ? 0 : std::sqrt(n0 * n0 + z1 * z1) - 1;
  long double s = 0;
  for (int i = 0; i < 20000; ++i) {
    s = (s0 + s1) / 2;
    // Once no long double lies between the ends, the midpoint rounds to one of them and further
    // halving would change nothing.
    if (s == s0 || s == s1) break;
    const long double ratio0 = n0 / (s + r0);
    const long double ratio1 = z1 / (s + 1);
    g = ratio0 * ratio0 + ratio1 * ratio1 - 1;
    if (g > 0) {
      s0 = s;
    } else if (g < 0) {
      s1 = s;
    } else {
      break;
    }
  }
  return s;
}

// Distance from (y0, y1), y0, y1 >= 0, to the ellipse with semi-axes e0 >= e1 > 0.
long double QuadrantDistance(long double e0, long double e1, long double y0, long double y1) {
  if (y1 > 0) {
    if (y0 > 0) {
      const long double z0 = y0 / e0;
      const long double z1 = y1 / e1;
      const long double g = z0 * z0 + z1 * z1 - 1;
      if (g == 0) return 0;
      const long double r0 = (e0 / e1) * (e0 / e1);
      const long double s = ClosestPointRoot(r0, z0, z1, g);
      const long double x0 = r0 * y0 / (s + r0);
      const long double x1 = y1 / (s + 1);
      return std::hypot(x0 - y0, x1 - y1);
    }
    return std::fabs(y1 - e1);
  }
  const long double numer0 = e0 * y0;
  const long double denom0 = (e0 - e1) * (e0 + e1);
  // On the major axis, a point near enough to the centre has its closest point off the axis. With
  // e0 = 5, e1 = 3 and y0 = 0 the result is 3, the minor semi-axis, not 5. For a circle denom0 is
  // 0, so this branch, and its division, is never entered.
  if (numer0 < denom0) {
    const long double xde0 = numer0 / denom0;
    const long double x0 = e0 * xde0;
    const long double x1 = e1 * std::sqrt(1 - xde0 * xde0);
    return std::hypot(x0 - y0, x1);
  }
  return std::fabs(y0 - e0);
}

}  // namespace

long double EllipseDistance(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                            std::int64_t x, std::int64_t y) {
  // Half the doubled coordinates about the centre, all exact in long double.
  const long double a = static_cast<long double>(r - l) / 2;
  const long double e = static_cast<long double>(b - t) / 2;
  // The ellipse is symmetric about both axes, so absolute offsets move the point into the first
  // quadrant without changing its distance.
  const long double px = std::fabs(static_cast<long double>(2 * x - (l + r)) / 2);
  const long double py = std::fabs(static_cast<long double>(2 * y - (t + b)) / 2);
  // Flat boxes must be handled first, since QuadrantDistance divides by the shorter semi-axis.
  if (a == 0 || e == 0) {
    return std::hypot(std::max<long double>(px - a, 0), std::max<long double>(py - e, 0));
  }
  // QuadrantDistance needs the longer semi-axis first; the point's coordinates are swapped along
  // with the axes.
  return a >= e ? QuadrantDistance(a, e, px, py) : QuadrantDistance(e, a, py, px);
}

bool InsideEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t x,
                   std::int64_t y) {
  const std::int64_t w = r - l;
  const std::int64_t h = b - t;
  const std::int64_t u = 2 * x - (l + r);
  const std::int64_t v = 2 * y - (t + b);
  constexpr std::int64_t kExact = std::int64_t{1} << 31;
  if (std::max({w, h, std::abs(u), std::abs(v)}) < kExact) {
    // (u / w)² + (v / h)² < 1 in integers; each product stays below 2^124.
    const Int128 w2 = Int128{w} * w;
    const Int128 h2 = Int128{h} * h;
    // Doubled offsets over full sizes equal plain offsets over semi-axes. In the box 0..4, 0..2,
    // pixel (1, 1) gives 16 < 64 and is inside; (0, 1) gives 64 < 64, so the outline itself is
    // outside. A box of zero width or height makes the right side 0 and holds no point.
    return Int128{u} * u * h2 + Int128{v} * v * w2 < w2 * h2;
  }
  const long double fu = static_cast<long double>(u) / static_cast<long double>(w);
  const long double fv = static_cast<long double>(v) / static_cast<long double>(h);
  return w > 0 && h > 0 && fu * fu + fv * fv < 1;
}

int CountColor(const Surface& surface, TGraphicsColor color) {
  int count = 0;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) count += surface.ColorAt(x, y) == color;
  }
  return count;
}

Surface SurfaceOf(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  Surface surface(width, height);
  for (int y = 0; y < height; ++y) {
    EXPECT_EQ(static_cast<int>(rows[y].size()), width) << "row " << y;
    // EXPECT_EQ does not stop the function, so a row shorter than the first needs its own bound
    // here.
    for (int x = 0; x < width && x < static_cast<int>(rows[y].size()); ++x) {
      const char c = rows[y][x];
      const TGraphicsColor color = c == '.'   ? kBackground
                                   : c == 'k' ? clBlack
                                   : c == 'r' ? clRed
                                   : c == 'b' ? clBlue
                                              : clYellow;
      // Unknown letters also end up yellow above, so only this check tells them from 'y'.
      EXPECT_NE(std::string(".krby").find(c), std::string::npos) << "letter " << c;
      surface.Row(y)[x] = ToPixel(color);
    }
  }
  return surface;
}

}  // namespace konturin::raster::testing
