#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::kBackground;
using testing::Picture;
using testing::ReferencePicture;
using testing::WithinPen;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

struct LineCase {
  const char* name;
  Point a;
  Point b;
  int pen_width;
};

std::string DrawLine(const LineCase& c) {
  Surface surface(kWidth, kHeight);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(c.pen_width);
  canvas.Line(c.a.x, c.a.y, c.b.x, c.b.y);
  return Picture(surface);
}

std::string ExpectedLine(const LineCase& c) {
  return ReferencePicture(kWidth, kHeight, [&](std::int64_t x, std::int64_t y) {
    return WithinPen(x, y, c.a, c.b, c.pen_width);
  });
}

class LineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTable, PaintsExactlyThePixelsWithinHalfThePenWidth) {
  EXPECT_EQ(DrawLine(GetParam()), ExpectedLine(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Segments, LineTable,
    ::testing::Values(
        LineCase{"Horizontal", {5, 10}, {30, 10}, 3}, LineCase{"Vertical", {12, 3}, {12, 25}, 3},
        LineCase{"Diagonal", {4, 4}, {24, 24}, 3}, LineCase{"AntiDiagonal", {30, 2}, {8, 24}, 3},
        LineCase{"Shallow", {2, 8}, {37, 15}, 3}, LineCase{"Steep", {20, 1}, {26, 28}, 3},
        LineCase{"Reversed", {37, 15}, {2, 8}, 3}, LineCase{"Point", {10, 10}, {10, 10}, 3},
        LineCase{"ShortStep", {10, 10}, {11, 12}, 3},
        LineCase{"CrossesTheEdge", {-20, -5}, {15, 40}, 3},
        LineCase{"AlongTheTopEdge", {-5, 0}, {50, 0}, 3},
        LineCase{"JustOutside", {-3, -3}, {60, -3}, 3},
        // Even widths put pixel centres exactly on the pen's edge.
        LineCase{"WidthTwoTies", {5, 10}, {30, 10}, 2},
        LineCase{"WidthFourDiagonal", {6, 3}, {30, 27}, 4},
        LineCase{"WidthOne", {3, 5}, {33, 19}, 1}, LineCase{"WidthSeven", {8, 20}, {31, 9}, 7}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Line, RandomSegmentsMatchTheGeometricRule) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> x_coord(-30, 70);
  std::uniform_int_distribution<int> y_coord(-30, 60);
  const int widths[] = {1, 2, 3, 3, 3, 4, 5, 6, 9};
  std::uniform_int_distribution<int> pick_width(0, std::size(widths) - 1);
  for (int i = 0; i < 600; ++i) {
    const LineCase c{"random",
                     {x_coord(random), y_coord(random)},
                     {x_coord(random), y_coord(random)},
                     widths[pick_width(random)]};
    ASSERT_EQ(DrawLine(c), ExpectedLine(c)) << "(" << c.a.x << ", " << c.a.y << ") to (" << c.b.x
                                            << ", " << c.b.y << "), width " << c.pen_width;
  }
}

TEST(Line, RunOfLineToJoinsSegmentsWithRoundJoins) {
  const std::vector<Point> path = {{4, 25}, {15, 4}, {22, 22}, {36, 6}, {36, 26}};
  Surface surface(kWidth, kHeight);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.MoveTo(path[0].x, path[0].y);
  for (std::size_t i = 1; i < path.size(); ++i) canvas.LineTo(path[i].x, path[i].y);

  const std::string expected = ReferencePicture(kWidth, kHeight, [&](auto x, auto y) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (WithinPen(x, y, path[i - 1], path[i], 3)) return true;
    }
    return false;
  });
  EXPECT_EQ(Picture(surface), expected);
}

TEST(Line, PenWidthsBelowOneDrawAsOne) {
  for (int width : {0, -1, -100}) {
    EXPECT_EQ(DrawLine({"thin", {3, 5}, {33, 19}, width}), DrawLine({"one", {3, 5}, {33, 19}, 1}))
        << "width " << width;
  }
}

TEST(Line, PaintsExactlyThePenColour) {
  Surface surface(kWidth, kHeight);
  surface.Erase(clWhite);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.SetPenColor(0x123456);
  canvas.Line(3, 3, 35, 20);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const TGraphicsColor c = surface.ColorAt(x, y);
      ASSERT_TRUE(c == clWhite || c == 0x123456) << x << "," << y << " has " << std::hex << c;
    }
  }
  EXPECT_EQ(surface.Row(20)[35], 0xFF563412u) << "stored as 0xFFRRGGBB";
}

}  // namespace
}  // namespace konturin::raster
