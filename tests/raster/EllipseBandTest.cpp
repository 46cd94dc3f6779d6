// The outline of a circle or an ellipse is every pixel whose centre lies within the pen's
// width / 2 of the curve, by Euclidean distance. Checked here against slow references that
// measure every pixel: the integer rule for circles, a closest-point distance for ellipses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "raster/Int128.h"
#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::CountColor;
using testing::EllipseDistance;
using testing::InsideEllipse;
using testing::kBackground;
using testing::kInk;

constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr TGraphicsColor kFill = clRed;

struct Box64 {
  std::int64_t l, t, r, b;
};

std::string Describe(const Box64& box, int pen) {
  std::ostringstream text;
  text << "box " << box.l << "," << box.t << "," << box.r << "," << box.b << " pen " << pen;
  return text.str();
}

// The circle rule in integers, with U = 2x - (l + r), V = 2y - (t + b) and A = r - l:
// (A - w)² <= U² + V² <= (A + w)², the inner bound only where A >= w.
bool InCircleBand(const Box64& box, std::int64_t x, std::int64_t y, int pen) {
  const Int128 a = box.r - box.l;
  const Int128 u = 2 * x - (box.l + box.r);
  const Int128 v = 2 * y - (box.t + box.b);
  const Int128 d2 = u * u + v * v;
  if (d2 > (a + pen) * (a + pen)) return false;
  return a < pen || (a - pen) * (a - pen) <= d2;
}

// How far beyond width / 2 an ellipse's painted pixel may lie: the canvas solves the rows of an
// ellipse in double to 2^-39 of its size; the reference adds a little of its own.
long double Tolerance(const Box64& box, int pen) {
  return 0x1p-39L * static_cast<long double>((box.r - box.l) + (box.b - box.t) + pen) + 1e-12L;
}

// Cheap bounds on the distance from the ellipse's scaled copy through the pixel: the copy with
// factor f lies at least |f - 1| times the smaller semi-axis and at most |f - 1| times the
// pixel's own radius away. Only undecided pixels go to the slow reference.
enum class Near { Inside, Outside, Unsure };

Near Bounds(const Box64& box, std::int64_t x, std::int64_t y, long double half, long double slack) {
  const long double a = static_cast<long double>(box.r - box.l) / 2;
  const long double b = static_cast<long double>(box.b - box.t) / 2;
  if (a == 0 || b == 0) return Near::Unsure;
  const long double px = static_cast<long double>(2 * x - (box.l + box.r)) / 2;
  const long double py = static_cast<long double>(2 * y - (box.t + box.b)) / 2;
  const long double f = std::sqrt((px / a) * (px / a) + (py / b) * (py / b));
  const long double low = std::fabs(f - 1) * std::min(a, b);
  if (low > half + slack) return Near::Outside;
  if (f > 0 && std::fabs(f - 1) / f * std::hypot(px, py) < half - slack) return Near::Inside;
  return Near::Unsure;
}

class EllipseBandTest : public ::testing::Test {
 protected:
  EllipseBandTest() : surface_(kWidth, kHeight), canvas_(surface_) {
    canvas_.SetPenWidth(3);
    canvas_.SetBrushStyle(BrushStyle::Clear);
  }

  // Draws the ellipse of the box, given from the corner (r, b) when `reversed`.
  void Draw(const Box64& box, int pen, bool reversed) {
    surface_.Erase(kBackground);
    canvas_.SetPenWidth(pen);
    canvas_.SetBrushStyle(BrushStyle::Clear);
    const auto l = static_cast<std::int32_t>(box.l), t = static_cast<std::int32_t>(box.t);
    const auto r = static_cast<std::int32_t>(box.r), b = static_cast<std::int32_t>(box.b);
    if (reversed) {
      canvas_.Ellipse(r, b, l, t);
    } else {
      canvas_.Ellipse(l, t, r, b);
    }
  }

  // Every pixel within width / 2 is painted, and every painted pixel lies within width / 2
  // plus the tolerance (none for circles, which must match the integer rule exactly).
  void ExpectBand(const Box64& box, int pen) {
    const bool circle = box.r - box.l == box.b - box.t;
    const long double half = static_cast<long double>(pen) / 2;
    const long double tolerance = Tolerance(box, pen);
    int failures = 0;
    for (int y = 0; y < kHeight && failures < 5; ++y) {
      for (int x = 0; x < kWidth && failures < 5; ++x) {
        const bool painted = surface_.ColorAt(x, y) == kInk;
        if (circle) {
          if (painted == InCircleBand(box, x, y, pen)) continue;
          ++failures;
          ADD_FAILURE() << Describe(box, pen) << ": pixel " << x << "," << y
                        << (painted ? " painted" : " left") << " against the circle rule";
          continue;
        }
        const Near near = Bounds(box, x, y, half, 1e-6L);
        if (near == Near::Outside && !painted) continue;
        if (near == Near::Inside && painted) continue;
        const long double d = EllipseDistance(box.l, box.t, box.r, box.b, x, y);
        if (painted ? d <= half + tolerance : d > half) continue;
        ++failures;
        ADD_FAILURE() << Describe(box, pen) << ": pixel " << x << "," << y
                      << (painted ? " painted" : " left") << " at distance "
                      << static_cast<double>(d);
      }
    }
  }

  // A fill seeded at the centre pixel where the pen left it (else at the first such pixel
  // inside the ellipse) reaches only pixels strictly inside the ellipse: none outside the
  // outer band, let alone outside the box.
  void ExpectFillStaysInside(const Box64& box, int pen) {
    const auto unpainted_inside = [&](std::int64_t x, std::int64_t y) {
      return x >= 0 && x < kWidth && y >= 0 && y < kHeight &&
             surface_.ColorAt(static_cast<int>(x), static_cast<int>(y)) != kInk &&
             InsideEllipse(box.l, box.t, box.r, box.b, x, y);
    };
    std::int64_t x = (box.l + box.r) / 2;
    std::int64_t y = (box.t + box.b) / 2;
    for (int i = 0; i < kWidth * kHeight && !unpainted_inside(x, y); ++i) {
      x = i % kWidth;
      y = i / kWidth;
    }
    if (!unpainted_inside(x, y)) return;
    ++fills_;
    canvas_.SetBrushColor(kFill);
    canvas_.FloodFill(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), kInk);
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        if (surface_.ColorAt(px, py) != kFill) continue;
        if (InsideEllipse(box.l, box.t, box.r, box.b, px, py)) continue;
        ADD_FAILURE() << Describe(box, pen) << ": the fill from " << x << "," << y << " leaked to "
                      << px << "," << py;
        return;
      }
    }
  }

  void Check(const Box64& box, int pen = 3, bool reversed = false) {
    Draw(box, pen, reversed);
    ExpectBand(box, pen);
    ExpectFillStaysInside(box, pen);
  }

  Surface surface_;
  RasterCanvas canvas_;
  int fills_ = 0;
};

// Boxes near and across the surface: any size, a third of them thin in one direction.
std::vector<Box64> RandomBoxes(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> coordinate(-40, 130);
  std::uniform_int_distribution<int> thin(0, 8);
  std::uniform_int_distribution<int> kind(0, 5);
  std::vector<Box64> boxes;
  for (int i = 0; i < count; ++i) {
    Box64 box{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
    if (box.l > box.r) std::swap(box.l, box.r);
    if (box.t > box.b) std::swap(box.t, box.b);
    switch (kind(random)) {
      case 0:
        box.b = box.t + thin(random);
        break;
      case 1:
        box.r = box.l + thin(random);
        break;
      case 2:  // a circle, its centre on a pixel or between pixels
        box.b = box.t + (box.r - box.l);
        break;
      case 3:  // nearly a circle
        box.b = box.t + (box.r - box.l) + (thin(random) % 2 == 0 ? 1 : -1);
        break;
      default:
        break;
    }
    if (box.b < box.t) box.b = box.t;
    boxes.push_back(box);
  }
  return boxes;
}

// Boxes where one rule or another has an edge: degenerate, as thin as the pen or a little
// more, long and thin enough that the inner parallel curve loops at the tips, near-circles.
std::vector<Box64> EdgeBoxes() {
  std::vector<Box64> boxes;
  for (int h = 0; h <= 12; ++h) {
    boxes.push_back({10, 30, 85, 30 + h});
    boxes.push_back({40, 2, 40 + h, 69});
    boxes.push_back({-300, 20, 400, 20 + h});  // the tips far off the surface
  }
  for (int h : {14, 16, 18, 20, 21, 22, 24, 30}) {
    boxes.push_back({2, 20, 93, 20 + h});
    boxes.push_back({30, 0, 30 + h, 71});
  }
  for (int s = 0; s <= 9; ++s) boxes.push_back({40, 30, 40 + s, 30 + s});
  boxes.push_back({10, 5, 70, 66});
  boxes.push_back({10, 5, 71, 66});
  boxes.push_back({10, 5, 70, 65});
  boxes.push_back({-50, -50, 150, 130});  // only the sides cross the surface
  boxes.push_back({-200, -10, 300, 80});
  boxes.push_back({20, -100, 60, 40});
  return boxes;
}

TEST_F(EllipseBandTest, CircleOfRadius100PaintsThePixelsWithin1Point5OfIt) {
  Surface surface(400, 400);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.EllipseC(200, 200, 100, 100);
  EXPECT_EQ(CountColor(surface, kInk), 1828);
}

TEST_F(EllipseBandTest, CirclesFollowTheIntegerRule) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> centre(-30, 120);
  std::uniform_int_distribution<int> radius(-60, 60);
  for (int i = 0; i < 400 && !HasFailure(); ++i) {
    const int x = centre(random), y = centre(random), r = radius(random);
    const int pen = i % 8 == 0 ? 1 + i % 7 : 3;
    surface_.Erase(kBackground);
    canvas_.SetPenWidth(pen);
    canvas_.EllipseC(x, y, r, r);
    const int size = std::abs(r);
    ExpectBand({x - size, y - size, x + size, y + size}, pen);
  }
  // Odd sides put the centre between pixels.
  for (int side = 0; side <= 40 && !HasFailure(); ++side) Check({20, 10, 20 + side, 10 + side});
}

TEST_F(EllipseBandTest, RandomBoxesPaintTheBandAndHoldTheirFills) {
  for (const Box64& box : RandomBoxes(400, 11)) {
    Check(box);
    if (HasFailure()) break;
  }
  EXPECT_GT(fills_, 150) << "too few boxes had an inside to seed";
}

TEST_F(EllipseBandTest, EdgeBoxesPaintTheBandAndHoldTheirFills) {
  for (const Box64& box : EdgeBoxes()) {
    Check(box);
    Check(box, 3, true);  // the other corners first: the same figure
    if (HasFailure()) break;
  }
}

TEST_F(EllipseBandTest, OtherPenWidthsPaintTheirOwnBand) {
  for (int pen = 1; pen <= 9; ++pen) {
    for (const Box64& box : RandomBoxes(40, 100 + pen)) {
      Check(box, pen);
      if (HasFailure()) return;
    }
  }
}

TEST_F(EllipseBandTest, HugeBoxesStayWithinTheirTolerance) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Each crosses the surface: the long sides of flat and tall boxes, the ends of wide ones.
  const Box64 boxes[] = {
      {kMin, 20, kMax, 50},
      {kMin, 20, kMax, 23},
      {30, kMin, 60, kMax},
      {kMin + 7, 3, kMax - 91, 68},
      {-1'000'000'000, 30, 1'000'000'000, 2'000'000'000},  // its top on row 30
      {kMin, -1'000'000'000, 50, 1'000'000'000},           // its right end on (50, 0)
      {50, 36 - 1'000'000'000, kMax, 36 + 1'000'000'000},  // its left end on (50, 36)
      // Sharp tips on the surface, far sharper than the pen is wide.
      {kMin, 30, 60, 40},
      {kMin, 30, 60, 31},
      {kMin, 30, 60, 36},
      {40, kMin, 47, 50},
  };
  for (const Box64& box : boxes) {
    Draw(box, 3, false);
    EXPECT_GT(CountColor(surface_, kInk), 0) << Describe(box, 3);
    ExpectBand(box, 3);
    ExpectFillStaysInside(box, 3);
  }
  EXPECT_GE(fills_, 5) << "too few boxes had an inside on the surface";
}

}  // namespace
}  // namespace konturin::raster
