// Coordinates anywhere in the 32-bit range: each figure draws what is visible and returns.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::CountColor;
using testing::kBackground;
using testing::kInk;
using testing::Picture;
using testing::ReferencePicture;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr int kSize = 50;

class ExtremeCoordinates : public ::testing::Test {
 protected:
  ExtremeCoordinates() : surface_(kSize, kSize), canvas_(surface_) {
    surface_.Erase(kBackground);
    canvas_.SetPenWidth(3);
    canvas_.SetBrushStyle(BrushStyle::Clear);
  }

  std::string Rows(std::int64_t first, std::int64_t last) const {
    return ReferencePicture(kSize, kSize, [=](auto, auto y) { return y >= first && y <= last; });
  }

  Surface surface_;
  RasterCanvas canvas_;
};

TEST_F(ExtremeCoordinates, CornerToCornerLinePaintsTheSurfaceDiagonal) {
  canvas_.Line(kMin, kMin, kMax, kMax);
  // The segment lies on y = x; centres within 1.5 of it have |x - y| <= 2.
  EXPECT_EQ(Picture(surface_), ReferencePicture(kSize, kSize, [](auto x, auto y) {
              return x - y <= 2 && y - x <= 2;
            }));
}

TEST_F(ExtremeCoordinates, OtherDiagonalPassesTheCornerPixels) {
  canvas_.Line(kMin, kMax, kMax, kMin);
  // The segment lies on x + y = -1, so only (0, 0), (1, 0) and (0, 1) are within 1.5 of it.
  EXPECT_EQ(Picture(surface_),
            ReferencePicture(kSize, kSize, [](auto x, auto y) { return x + y <= 1; }));
}

TEST_F(ExtremeCoordinates, LinesFromAfar) {
  canvas_.Line(kMax, kMax, kMax, kMin);
  canvas_.Line(kMin, kMax, kMax, kMax);
  EXPECT_EQ(CountColor(surface_, kInk), 0);
  canvas_.Line(kMin, 20, kMax, 20);
  EXPECT_EQ(Picture(surface_), Rows(19, 21));
}

TEST_F(ExtremeCoordinates, WidePenAlongAFarShallowLineStopsExactlyAtItsEdge) {
  // Near the surface the line runs at y = -499.4999999999, so row 0 lies just within the
  // 500-pixel half width and row 1 just outside.
  canvas_.SetPenWidth(1000);
  canvas_.Line(kMin, -500, kMax, -499);
  EXPECT_EQ(Picture(surface_), Rows(0, 0));
}

TEST_F(ExtremeCoordinates, HugeCircleShowsANearlyStraightArc) {
  const std::int32_t r = 1'000'000'000;
  canvas_.EllipseC(25, 10 + r, r, r);  // the top of the circle touches row 10 at x = 25
  // Across 50 pixels the arc is flat: rows 9..11 are the pen centred on row 10.
  EXPECT_EQ(Picture(surface_), Rows(9, 11));
}

TEST_F(ExtremeCoordinates, LargestCircleAroundTheSurfaceLeavesItInside) {
  canvas_.EllipseC(25, 25, 2'000'000'000, 2'000'000'000);
  EXPECT_EQ(CountColor(surface_, kInk), 0);
}

TEST_F(ExtremeCoordinates, CircleBottomWrapsAroundToTheTop) {
  // y + r passes 2^31 and wraps far up, so the ordered box ends at y - r = 10: the surface
  // sees the bottom of a huge ellipse instead of the top of a circle.
  const std::int32_t r = 2'000'000'000;
  canvas_.EllipseC(25, 10 + r, r, r);
  EXPECT_EQ(Picture(surface_), Rows(9, 11));
}

TEST_F(ExtremeCoordinates, WholeRangeEllipseHasTheSurfaceInsideIt) {
  canvas_.Ellipse(kMin, kMin, kMax, kMax);
  EXPECT_EQ(CountColor(surface_, kInk), 0);
  canvas_.SetBrushColor(clRed);
  canvas_.Ellipse(kMax, kMax, kMin, kMin);
  EXPECT_EQ(CountColor(surface_, clRed), kSize * kSize);
}

TEST_F(ExtremeCoordinates, RectangleWithHugeCornersDrawsItsVisibleEdges) {
  canvas_.Rectangle(kMin, 10, kMax, 30);
  EXPECT_EQ(Picture(surface_), ReferencePicture(kSize, kSize, [](auto, auto y) {
              return (y >= 9 && y <= 11) || (y >= 29 && y <= 31);
            }));
  surface_.Erase(kBackground);
  canvas_.Rectangle(kMax, kMax, 5, kMin);
  EXPECT_EQ(Picture(surface_),
            ReferencePicture(kSize, kSize, [](auto x, auto) { return x >= 4 && x <= 6; }));
  surface_.Erase(kBackground);
  canvas_.SetBrushColor(clRed);
  canvas_.Rectangle(kMin, kMin, kMax, kMax);
  EXPECT_EQ(CountColor(surface_, clRed), kSize * kSize);
}

TEST_F(ExtremeCoordinates, CircleBoxWrapsAroundIn32Bits) {
  // x + rx wraps to just above -2^31: the ordered box spans nearly the whole range, and the
  // wide flat ellipse crosses the surface as two bands centred on rows 15 and 25.
  canvas_.EllipseC(kMax - 10, 20, 20, 5);
  EXPECT_EQ(Picture(surface_), ReferencePicture(kSize, kSize, [](auto, auto y) {
              return (y >= 14 && y <= 16) || (y >= 24 && y <= 26);
            }));
  // The same box without wrapping would lie far to the right, off the surface.
  surface_.Erase(kBackground);
  canvas_.Ellipse(kMax - 30, 15, kMax, 25);
  EXPECT_EQ(CountColor(surface_, kInk), 0);
}

TEST_F(ExtremeCoordinates, FiguresWhollyOutsideDrawNothing) {
  canvas_.EllipseC(kMin, kMin, 10, 10);
  canvas_.EllipseC(kMax - 5, 25, 3, 3);
  canvas_.Rectangle(kMax - 5, 0, kMax, kSize);
  canvas_.Line(-100, -100, -100, kMax);
  canvas_.SetBrushColor(clRed);
  canvas_.Ellipse(60, kMin, kMax, kMax);
  EXPECT_EQ(CountColor(surface_, kBackground), kSize * kSize);
}

}  // namespace
}  // namespace konturin::raster
