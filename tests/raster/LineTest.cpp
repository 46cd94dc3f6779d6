/*
 * Checks that a line paints exactly the pixels whose centres lie within half the pen width of its
 * segment. Each drawing is turned into a text picture and compared with one built by asking
 * WithinPen about every pixel of the surface. The table and random tests call the near and far
 * painters directly, after confirming that the near one may take the segment. The remaining tests
 * go through RasterCanvas and cover joined lines, pen widths below one and the stored colour.
 */
#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "raster/LineRaster.h"
#include "raster/NearCapsule.h"
#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::kBackground;
using testing::kInk;
using testing::Picture;
using testing::ReferencePicture;
using testing::WithinPen;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

// The name becomes part of the test's name in the table, so it may hold only letters, digits and
// underscores there.
struct LineCase {
  const char* name;
  Point a;
  Point b;
  int pen_width;
};

// GoogleTest finds this operator when it prints a parameter, and the failure messages below use it
// too.
std::ostream& operator<<(std::ostream& out, const LineCase& c) {
  return out << "(" << c.a.x << ", " << c.a.y << ") to (" << c.b.x << ", " << c.b.y << "), width "
             << c.pen_width;
}

// PaintCapsule steps near segments in integers and estimates far ones in double, settling their
// doubtful ends exactly. Which one runs depends on the coordinates alone, so ordinary segments
// would never reach the far method: each is run through both.
struct LineMethod {
  const char* name;
  // Both painters share this signature, so a test can take either as a parameter.
  void (*paint)(const Ink&, Point, Point, const PenDisc&);
};

std::ostream& operator<<(std::ostream& out, const LineMethod& method) { return out << method.name; }

const LineMethod kMethods[] = {{"Near", PaintNearCapsule}, {"Far", PaintFarCapsule}};

// Calls the painter directly, bypassing the canvas and the choice between near and far. The pen
// width goes to PenDisc as it is; the cases drawn this way all have widths of 1 or more.
std::string DrawLine(const LineMethod& method, const LineCase& c) {
  Surface surface(kWidth, kHeight);
  surface.Erase(kBackground);
  method.paint({surface, ToPixel(kInk)}, c.a, c.b, PenDisc(c.pen_width));
  return Picture(surface);
}

std::string DrawWithCanvas(const LineCase& c) {
  Surface surface(kWidth, kHeight);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(c.pen_width);
  canvas.Line(c.a.x, c.a.y, c.b.x, c.b.y);
  return Picture(surface);
}

// Tests every pixel on its own, with no spans or clipping, so it shares none of the painters'
// shortcuts.
std::string ExpectedLine(const LineCase& c) {
  return ReferencePicture(kWidth, kHeight, [&](std::int64_t x, std::int64_t y) {
    return WithinPen(x, y, c.a, c.b, c.pen_width);
  });
}

// Every segment here is one the near method may take, so both methods answer the same question.
void ExpectBothMethodsMayDraw(const LineCase& c) {
  // Only passed to the check, never drawn on; it has the size that DrawLine uses, so the answer
  // holds for the drawing as well.
  const Surface surface(kWidth, kHeight);
  EXPECT_TRUE(IsNearCapsule(surface, c.a, c.b)) << c;
}

const LineCase kSegments[] = {
    {"Horizontal", {5, 10}, {30, 10}, 3},
    {"Vertical", {12, 3}, {12, 25}, 3},
    {"Diagonal", {4, 4}, {24, 24}, 3},
    {"AntiDiagonal", {30, 2}, {8, 24}, 3},
    {"Shallow", {2, 8}, {37, 15}, 3},
    {"Steep", {20, 1}, {26, 28}, 3},
    {"Reversed", {37, 15}, {2, 8}, 3},
    {"Point", {10, 10}, {10, 10}, 3},
    {"ShortStep", {10, 10}, {11, 12}, 3},
    {"CrossesTheEdge", {-20, -5}, {15, 40}, 3},
    {"AlongTheTopEdge", {-5, 0}, {50, 0}, 3},
    {"JustOutside", {-3, -3}, {60, -3}, 3},
    // Even widths put pixel centres exactly on the pen's edge.
    {"WidthTwoTies", {5, 10}, {30, 10}, 2},
    {"WidthFourDiagonal", {6, 3}, {30, 27}, 4},
    {"WidthOne", {3, 5}, {33, 19}, 1},
    {"WidthSeven", {8, 20}, {31, 9}, 7},
};

class LineTable : public ::testing::TestWithParam<std::tuple<LineCase, LineMethod>> {};

TEST_P(LineTable, PaintsExactlyThePixelsWithinHalfThePenWidth) {
  const auto& [segment, method] = GetParam();
  ExpectBothMethodsMayDraw(segment);
  EXPECT_EQ(DrawLine(method, segment), ExpectedLine(segment));
}

INSTANTIATE_TEST_SUITE_P(Segments, LineTable,
                         ::testing::Combine(::testing::ValuesIn(kSegments),
                                            ::testing::ValuesIn(kMethods)),
                         [](const auto& param_info) {
                           // Gives names such as Horizontal_Near, unique because each segment
                           // meets each method once.
                           return std::string(std::get<0>(param_info.param).name) + "_" +
                                  std::get<1>(param_info.param).name;
                         });

class LineMethodTest : public ::testing::TestWithParam<LineMethod> {};

TEST_P(LineMethodTest, RandomSegmentsMatchTheGeometricRule) {
  // The seed is the same for both methods, so they draw the same 600 segments.
  std::mt19937 random(20240601);
  // The ranges reach well beyond the 40x30 surface on every side, so many segments are clipped or
  // miss it altogether.
  std::uniform_int_distribution<int> x_coord(-30, 70);
  std::uniform_int_distribution<int> y_coord(-30, 60);
  // Width 3 is listed three times to be drawn in a third of the cases.
  const int widths[] = {1, 2, 3, 3, 3, 4, 5, 6, 9};
  std::uniform_int_distribution<int> pick_width(0, std::size(widths) - 1);
  for (int i = 0; i < 600; ++i) {
    // Inside braces the draws are made from left to right, so the order of the coordinates does
    // not depend on the compiler.
    const LineCase c{"random",
                     {x_coord(random), y_coord(random)},
                     {x_coord(random), y_coord(random)},
                     widths[pick_width(random)]};
    ExpectBothMethodsMayDraw(c);
    ASSERT_EQ(DrawLine(GetParam(), c), ExpectedLine(c)) << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, LineMethodTest, ::testing::ValuesIn(kMethods),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Line, RunOfLineToJoinsSegmentsWithRoundJoins) {
  const std::vector<Point> path = {{4, 25}, {15, 4}, {22, 22}, {36, 6}, {36, 26}};
  Surface surface(kWidth, kHeight);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.MoveTo(path[0].x, path[0].y);
  // Each LineTo starts where the last one ended, so the loop begins at the second point.
  for (std::size_t i = 1; i < path.size(); ++i) canvas.LineTo(path[i].x, path[i].y);

  // The expected picture is the union of the separate segments. Each includes a half disc around
  // its ends, and at a shared point these make the join round.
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
    EXPECT_EQ(DrawWithCanvas({"thin", {3, 5}, {33, 19}, width}),
              DrawWithCanvas({"one", {3, 5}, {33, 19}, 1}))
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
      // Any blended shade along the edges would fail here, since only the two exact colours are
      // allowed.
      const TGraphicsColor c = surface.ColorAt(x, y);
      ASSERT_TRUE(c == clWhite || c == 0x123456) << x << "," << y << " has " << std::hex << c;
    }
  }
  // (35, 20) is the line's end point, so it is painted. TGraphicsColor keeps red in its lowest
  // byte: 0x123456 has red 0x56, green 0x34 and blue 0x12, and the stored pixel has them in the
  // opposite order below a top byte of 0xFF.
  EXPECT_EQ(surface.Row(20)[35], 0xFF563412u) << "stored as 0xFFRRGGBB";
}

}  // namespace
}  // namespace konturin::raster
