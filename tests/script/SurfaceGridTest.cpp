/*
 * Checks the grid laid over a drawing: which pixels its lines and labels stand on, whether it
 * agrees with what a script draws, and whether its numbers are legible. The table cases compare
 * GridOf's whole result with lists written by hand. A further test runs a real pass at each zoom
 * from 1 to 10 and looks for the script's line on the grid's pixel, so grid and pass must scale
 * coordinates alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfaceGrid.h"
#include "script/SurfacePass.h"

namespace konturin::script {
namespace {

// Positions are surface pixels, while label texts are script values: at zoom 3 the label "100"
// stands at pixel 300. Lines come every 10 script units, strong ones every 50 and labels every
// 100, with none at 0.
struct GridCase {
  // Becomes part of the test's name, so it must be unique and hold only characters that GoogleTest
  // accepts there.
  const char* name;
  int width, height, zoom;
  std::vector<GridLine> vertical;
  std::vector<GridLine> horizontal;
  std::vector<GridLabel> top;
  std::vector<GridLabel> left;
};

class SurfaceGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(SurfaceGridTest, ListsTheLinesAndLabelsOnTheSurface) {
  const GridCase& c = GetParam();
  const SurfaceGrid grid = GridOf(c.width, c.height, c.zoom);
  EXPECT_EQ(grid.vertical, c.vertical);
  EXPECT_EQ(grid.horizontal, c.horizontal);
  EXPECT_EQ(grid.top, c.top);
  EXPECT_EQ(grid.left, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SurfaceGridTest,
    ::testing::Values(
        // The last row's line is inside; a line on the pixel just past the right edge is not.
        GridCase{"ZoomOne",
                 110,
                 51,
                 1,
                 {{0, true},
                  {10, false},
                  {20, false},
                  {30, false},
                  {40, false},
                  {50, true},
                  {60, false},
                  {70, false},
                  {80, false},
                  {90, false},
                  {100, true}},
                 {{0, true}, {10, false}, {20, false}, {30, false}, {40, false}, {50, true}},
                 {{100, "100"}},
                 {}},
        GridCase{"ZoomThree",
                 91,
                 301,
                 3,
                 {{0, true}, {30, false}, {60, false}, {90, false}},
                 {{0, true},
                  {30, false},
                  {60, false},
                  {90, false},
                  {120, false},
                  {150, true},
                  {180, false},
                  {210, false},
                  {240, false},
                  {270, false},
                  {300, true}},
                 {},
                 {{300, "100"}}},
        GridCase{"ZoomTen",
                 2001,
                 150,
                 10,
                 {{0, true},    {100, false},  {200, false},  {300, false},  {400, false},
                  {500, true},  {600, false},  {700, false},  {800, false},  {900, false},
                  {1000, true}, {1100, false}, {1200, false}, {1300, false}, {1400, false},
                  {1500, true}, {1600, false}, {1700, false}, {1800, false}, {1900, false},
                  {2000, true}},
                 {{0, true}, {100, false}},
                 {{1000, "100"}, {2000, "200"}},
                 {}}),
    [](const ::testing::TestParamInfo<GridCase>& param) { return param.param.name; });

// A vertical line of the script at x = 50 lies on the grid's strong line at every zoom: the
// middle of the pen's three columns is the grid's pixel.
TEST(SurfaceGrid, AScriptLineLiesOnItsGridLine) {
  const std::vector<std::string_view> script = {"Линия 50, 0, 50, 20"};
  for (int zoom = 1; zoom <= 10; ++zoom) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    PassRequest request;
    // The width of 60 * zoom leaves room for the line at 50 * zoom at each zoom. The height can
    // stay at 20, since the script's line always covers row 5, where the pixels are read.
    request.inputs = {.scale = static_cast<double>(zoom),
                      .width = 60 * zoom,
                      .height = 20,
                      .background = raster::clWhite};
    ViewLineSource lines(script);
    raster::Surface surface;
    RunSurfacePass(request, lines, surface);
    const std::vector<GridLine> vertical = GridOf(surface.Width(), surface.Height(), zoom).vertical;
    // Stops the test here if the grid is too short, since index 5 is read next.
    ASSERT_GT(vertical.size(), 5u);
    // Lines are 10 units apart starting from 0, so index 5 is x = 50: pixel 150 at zoom 3, where
    // columns 149 to 151 must be black and 148 and 152 white.
    const int x = vertical[5].pixel;
    EXPECT_TRUE(vertical[5].strong);
    EXPECT_EQ(surface.ColorAt(x - 1, 5), raster::clBlack);
    EXPECT_EQ(surface.ColorAt(x, 5), raster::clBlack);
    EXPECT_EQ(surface.ColorAt(x + 1, 5), raster::clBlack);
    EXPECT_EQ(surface.ColorAt(x - 2, 5), raster::clWhite);
    EXPECT_EQ(surface.ColorAt(x + 2, 5), raster::clWhite);
  }
}

// WCAG's relative luminance of a pixel and the contrast ratio of two.
double Luminance(raster::Pixel pixel) {
  // Undoes the sRGB encoding of one channel, which is a straight line near black and a power curve
  // above it.
  const auto linear = [](unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // Red is in bits 16 to 23 and blue in the lowest eight; the top byte is ignored. The weights add
  // up to 1, so white gives 1 and black 0.
  return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) +
         0.0722 * linear(pixel & 0xFF);
}

// The numbers read on their box as body text does.
TEST(SurfaceGrid, ItsNumbersStandOutFromTheirBox) {
  const double ink = Luminance(kGridLabelInk);
  const double box = Luminance(kGridLabelBox);
  // 4.5 is WCAG's AA minimum for normal text. Taking max and min lets either colour be the lighter
  // one; black on white would give 1.05 / 0.05 = 21.
  EXPECT_GE((std::max(ink, box) + 0.05) / (std::min(ink, box) + 0.05), 4.5);
}

}  // namespace
}  // namespace konturin::script
