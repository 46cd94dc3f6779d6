// A border fill seeded inside a figure's outline must never reach a pixel outside the figure,
// whatever its shape: thin, tiny, or partly off the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "raster/RasterCanvas.h"

namespace konturin::raster {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr TGraphicsColor kBackground = clWhite;
constexpr TGraphicsColor kPen = clBlack;
constexpr TGraphicsColor kFill = clRed;

struct Figure {
  std::int64_t l, t, r, b;
};

// Centre strictly inside the ellipse of the box: the geometric rule in integers,
// (2x - (l + r))² (b - t)² + (2y - (t + b))² (r - l)² < (r - l)² (b - t)².
bool InsideEllipse(const Figure& f, std::int64_t x, std::int64_t y) {
  const std::int64_t w = f.r - f.l, h = f.b - f.t;
  const std::int64_t u = 2 * x - (f.l + f.r), v = 2 * y - (f.t + f.b);
  return u * u * h * h + v * v * w * w < w * w * h * h;
}

bool InsideRectangle(const Figure& f, std::int64_t x, std::int64_t y) {
  return x > f.l && x < f.r && y > f.t && y < f.b;
}

class Closedness : public ::testing::Test {
 protected:
  Closedness() : surface_(kWidth, kHeight), canvas_(surface_) {
    canvas_.SetPenWidth(3);
    canvas_.SetPenColor(kPen);
  }

  Figure RandomFigure() {
    std::uniform_int_distribution<int> coord(-30, 90);
    std::uniform_int_distribution<int> thin(0, 6);
    std::uniform_int_distribution<int> kind(0, 2);
    Figure f{coord(random_), coord(random_), coord(random_), coord(random_)};
    if (f.l > f.r) std::swap(f.l, f.r);
    if (f.t > f.b) std::swap(f.t, f.b);
    // A third of the figures are thin in one direction or the other.
    const int k = kind(random_);
    if (k == 1) f.b = f.t + thin(random_);
    if (k == 2) f.r = f.l + thin(random_);
    return f;
  }

  // Draws the figure, fills from a few random seeds strictly inside it that the pen left
  // alone, and checks that the paint stayed within the figure's box. Returns how many fills ran.
  int CheckFills(const Figure& f, const std::function<void()>& draw,
                 const std::function<bool(std::int64_t, std::int64_t)>& inside) {
    surface_.Erase(kBackground);
    draw();
    std::vector<Point> seeds;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (inside(x, y) && surface_.ColorAt(x, y) != kPen) seeds.push_back({x, y});
      }
    }
    std::shuffle(seeds.begin(), seeds.end(), random_);
    if (seeds.size() > 3) seeds.resize(3);
    for (const Point seed : seeds) {
      surface_.Erase(kBackground);
      draw();
      canvas_.SetBrushColor(kFill);
      canvas_.FloodFill(seed.x, seed.y, kPen);
      ExpectNoPaintOutside(f, seed.x, seed.y);
    }
    return static_cast<int>(seeds.size());
  }

  void ExpectNoPaintOutside(const Figure& f, int seed_x, int seed_y) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool in_box = x >= f.l && x <= f.r && y >= f.t && y <= f.b;
        if (in_box || surface_.ColorAt(x, y) != kFill) continue;
        ADD_FAILURE() << "box " << f.l << "," << f.t << "," << f.r << "," << f.b << " seed "
                      << seed_x << "," << seed_y << " leaked to " << x << "," << y;
        return;
      }
    }
  }

  std::mt19937 random_{777};
  Surface surface_;
  RasterCanvas canvas_;
};

TEST_F(Closedness, FillInsideAnEllipseStaysInside) {
  int fills = 0;
  for (int i = 0; i < 3000 && !HasFailure(); ++i) {
    const Figure f = RandomFigure();
    fills += CheckFills(
        f,
        [&] {
          canvas_.SetBrushStyle(BrushStyle::Clear);
          canvas_.Ellipse(f.l, f.t, f.r, f.b);
        },
        [&](auto x, auto y) { return InsideEllipse(f, x, y); });
  }
  EXPECT_GT(fills, 2000) << "too few figures had an inside to seed";
}

TEST_F(Closedness, FillInsideACircleStaysInside) {
  std::uniform_int_distribution<int> centre(-20, 80);
  std::uniform_int_distribution<int> radius(-30, 30);
  int fills = 0;
  for (int i = 0; i < 3000 && !HasFailure(); ++i) {
    const int x = centre(random_), y = centre(random_), r = radius(random_);
    const Figure f{x - std::abs(r), y - std::abs(r), x + std::abs(r), y + std::abs(r)};
    fills += CheckFills(
        f, [&] { canvas_.EllipseC(x, y, r, r); },
        [&](auto px, auto py) { return InsideEllipse(f, px, py); });
  }
  EXPECT_GT(fills, 2000);
}

TEST_F(Closedness, FillInsideARectangleStaysInside) {
  int fills = 0;
  for (int i = 0; i < 3000 && !HasFailure(); ++i) {
    const Figure f = RandomFigure();
    fills += CheckFills(
        f,
        [&] {
          canvas_.SetBrushStyle(BrushStyle::Clear);
          canvas_.Rectangle(f.r, f.b, f.l, f.t);
        },
        [&](auto x, auto y) { return InsideRectangle(f, x, y); });
  }
  EXPECT_GT(fills, 2000);
}

}  // namespace
}  // namespace konturin::raster
