#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "raster/Surface.h"
#include "script/Language.h"
#include "script/LineSource.h"
#include "script/SurfaceGrid.h"
#include "script/SurfacePass.h"

namespace konturin::script {
namespace {

struct GridCase {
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
    request.inputs = {.scale = static_cast<double>(zoom),
                      .width = 60 * zoom,
                      .height = 20,
                      .background = raster::clWhite};
    ViewLineSource lines(script);
    raster::Surface surface;
    RunSurfacePass(request, lines, surface);
    const std::vector<GridLine> vertical = GridOf(surface.Width(), surface.Height(), zoom).vertical;
    ASSERT_GT(vertical.size(), 5u);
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
  const auto linear = [](unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) +
         0.0722 * linear(pixel & 0xFF);
}

double Contrast(raster::Pixel a, raster::Pixel b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Over each of the script's colours and the face colours of the usual desktop themes, the
// grid's tone stands out by at least 3.5:1, and the labels' figures read on their box as body
// text does (4.5:1).
TEST(SurfaceGrid, ItsToneStandsOutFromEveryColourBeneath) {
  std::vector<raster::Pixel> beneath = {0xFFEFEFEF, 0xFFF6F5F4, 0xFFD6D2D0, 0xFF353535};
  for (const ColorWord& word : ColorWords()) beneath.push_back(raster::ToPixel(word.color));
  for (const raster::Pixel colour : beneath) {
    SCOPED_TRACE(colour);
    const raster::Pixel tone = GridTone(colour);
    EXPECT_TRUE(tone == kGridDark || tone == kGridLight);
    EXPECT_GE(Contrast(tone, colour), 3.5);
    EXPECT_GE(Contrast(tone, colour),
              std::max(Contrast(kGridDark, colour), Contrast(kGridLight, colour)) - 1e-9)
        << "the tone that stands out more";
  }
  EXPECT_EQ(GridTone(raster::ToPixel(raster::clWhite)), kGridDark);
  EXPECT_EQ(GridTone(raster::ToPixel(raster::clBlack)), kGridLight);
  EXPECT_GE(Contrast(kGridLabelInk, kGridLabelBox), 4.5);
}

// A strong line is toned all along, a light line at every other pixel, the even ones; where
// lines cross, the pixel is toned once, from the colour beneath.
TEST(SurfaceGrid, DrawsItsLinesInTheToneOfWhatIsBeneath) {
  raster::Surface shown(120, 60);
  shown.Erase(raster::clWhite);
  // The right half black.
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 60; x < shown.Width(); ++x) shown.Row(y)[x] = raster::ToPixel(raster::clBlack);
  }
  DrawGridLines(GridOf(shown.Width(), shown.Height(), 1), shown);
  const raster::Pixel white = raster::ToPixel(raster::clWhite);
  const raster::Pixel black = raster::ToPixel(raster::clBlack);
  struct Expected {
    int x, y;
    raster::Pixel pixel;
    const char* why;
  };
  const Expected cases[] = {
      {10, 4, kGridDark, "the light line x = 10 over white, an even pixel"},
      {10, 5, white, "an odd one"},
      {70, 4, kGridLight, "the light line x = 70 over black"},
      {70, 5, black, "an odd one"},
      {16, 20, kGridDark, "the light line y = 20 over white"},
      {17, 20, white, "an odd one"},
      {76, 20, kGridLight, "over black"},
      {77, 20, black, "an odd one"},
      {50, 5, kGridDark, "the strong line x = 50, all along"},
      {50, 6, kGridDark, "all along"},
      {50, 20, kGridDark, "where a light line crosses it"},
      {49, 5, white, "beside it"},
      {100, 5, kGridLight, "the strong line x = 100 over black"},
      {100, 20, kGridLight, "where a light line crosses it"},
      {10, 20, kGridDark, "two light lines cross: toned once, not turned back"},
      {70, 40, kGridLight, "toned once over black"},
      {0, 33, kGridDark, "the left edge, the origin's strong line"},
      {33, 0, kGridDark, "the top edge"},
      {90, 0, kGridLight, "the top edge over black"},
      {15, 15, white, "between the lines, the picture"},
      {48, 35, white, "between the lines"},
      {85, 35, black, "between the lines"},
  };
  for (const Expected& c : cases) {
    EXPECT_EQ(shown.Row(c.y)[c.x], c.pixel) << c.x << ", " << c.y << ": " << c.why;
  }
}

}  // namespace
}  // namespace konturin::script
