/*
 * Checks RasterCanvas::FloodFill on small hand-made scenes: paint spreads from a seed through
 * pixels that share a side, and stops at the border colour or the surface's edge. A test draws its
 * walls with Set or with the canvas's own figures, calls Fill, then counts colours or compares
 * pixel by pixel. One surface and one canvas serve all the fills of a test, so repeated fills also
 * show whether one disturbs the next.
 */
#include <gtest/gtest.h>

#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::CountColor;

constexpr int kWidth = 30;
constexpr int kHeight = 20;
// Differs from every border and brush colour used below, so counting a painted colour never picks
// up untouched pixels.
constexpr TGraphicsColor kBackground = clWhite;

class FloodFillTest : public ::testing::Test {
 protected:
  FloodFillTest() : surface_(kWidth, kHeight), canvas_(surface_) { surface_.Erase(kBackground); }

  void Set(int x, int y, TGraphicsColor color) { surface_.Row(y)[x] = ToPixel(color); }

  // Setting the colour also makes the brush solid again, which a test that chose BrushStyle::Clear
  // beforehand relies on.
  void Fill(int x, int y, TGraphicsColor border, TGraphicsColor brush) {
    canvas_.SetBrushColor(brush);
    canvas_.FloodFill(x, y, border);
  }

  // Declared before the canvas, which is constructed from it and draws on it.
  Surface surface_;
  RasterCanvas canvas_;
};

TEST_F(FloodFillTest, FillsTheWholeOpenSurface) {
  Fill(7, 5, clBlack, clRed);
  EXPECT_EQ(CountColor(surface_, clRed), kWidth * kHeight);
}

TEST_F(FloodFillTest, DoesNotSlipThroughADiagonalGap) {
  // A staircase of single pixels touching only at their corners splits the surface in two.
  for (int i = 0; i < kHeight; ++i) Set(i + 5, i, clBlack);
  Fill(0, kHeight - 1, clBlack, clRed);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const TGraphicsColor expected = x < y + 5 ? clRed : x == y + 5 ? clBlack : kBackground;
      ASSERT_EQ(surface_.ColorAt(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(FloodFillTest, FollowsWindingPathsBackUpAndDown) {
  // A comb: walls from alternate sides force the fill to turn back into rows it came from.
  for (int x = 2; x < kWidth; x += 4) {
    for (int y = 0; y < kHeight; ++y) {
      // Walls stand at x = 2, 6, ..., 26. The one at x = 2 is open at the bottom (2 / 4 = 0,
      // even), the one at x = 6 at the top (6 / 4 = 1, odd), and so on in turn.
      const bool gap = (x / 4) % 2 == 0 ? y == kHeight - 1 : y == 0;
      if (!gap) Set(x, y, clBlack);
    }
  }
  // Counted before the fill; 7 walls of 19 pixels give 133, which leaves 467 to paint.
  const int walls = CountColor(surface_, clBlack);
  Fill(0, 0, clBlack, clRed);
  EXPECT_EQ(CountColor(surface_, clRed), kWidth * kHeight - walls);
}

TEST_F(FloodFillTest, PassesThroughPixelsThatAlreadyHaveTheBrushColour) {
  // A wall in the brush colour is no border: the fill must carry on beyond it.
  for (int y = 0; y < kHeight; ++y) Set(10, y, clRed);
  Fill(2, 2, clBlack, clRed);
  EXPECT_EQ(CountColor(surface_, clRed), kWidth * kHeight);
}

TEST_F(FloodFillTest, WorksWhenTheBrushHasTheBorderColour) {
  canvas_.SetPenWidth(1);
  canvas_.SetBrushStyle(BrushStyle::Clear);
  canvas_.Rectangle(5, 5, 15, 12);
  Fill(10, 8, clBlack, clBlack);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool in_box = x >= 5 && x <= 15 && y >= 5 && y <= 12;
      ASSERT_EQ(surface_.ColorAt(x, y), in_box ? clBlack : kBackground) << x << "," << y;
    }
  }
}

TEST_F(FloodFillTest, PaintsOverOtherColoursButNotTheBorder) {
  canvas_.SetPenWidth(3);
  canvas_.SetPenColor(clBlue);
  // The three-pixel pen covers rows 9 to 11 over the full width, so the lower part can be reached
  // only through the blue.
  canvas_.Line(0, 10, 29, 10);
  Set(3, 3, clBlack);
  Fill(20, 2, clBlack, clYellow);
  EXPECT_EQ(surface_.ColorAt(3, 3), clBlack);
  EXPECT_EQ(CountColor(surface_, clYellow), kWidth * kHeight - 1);
}

TEST_F(FloodFillTest, SeedOnTheBorderColourOrOffTheSurfacePaintsNothing) {
  Set(4, 4, clBlack);
  // One seed on the border pixel, then one just past each of the four sides.
  for (const auto& [x, y] : {std::pair{4, 4}, std::pair{-1, 3}, std::pair{3, -1},
                             std::pair{kWidth, 0}, std::pair{0, kHeight}}) {
    Fill(x, y, clBlack, clRed);
    EXPECT_EQ(CountColor(surface_, clRed), 0) << x << "," << y;
  }
}

TEST_F(FloodFillTest, HollowBrushPaintsNothing) {
  // The colour has to come first: set after the style, it would make the brush solid again.
  canvas_.SetBrushColor(clRed);
  canvas_.SetBrushStyle(BrushStyle::Clear);
  canvas_.FloodFill(5, 5, clBlack);
  EXPECT_EQ(CountColor(surface_, kBackground), kWidth * kHeight);
}

TEST_F(FloodFillTest, ManyFillsInARowEachReachTheWholeSurface) {
  // Enough fills to wrap the mask's generation counter more than once.
  for (int i = 0; i < 600; ++i) {
    // The brush alternates, so a pixel that a fill misses keeps the previous colour and lowers the
    // count.
    const TGraphicsColor brush = i % 2 == 0 ? clRed : clGreen;
    Fill(i % kWidth, i % kHeight, clBlack, brush);
    ASSERT_EQ(CountColor(surface_, brush), kWidth * kHeight) << "fill " << i;
  }
}

TEST_F(FloodFillTest, FollowsTheSurfaceWhenItIsResized) {
  Fill(0, 0, clBlack, clRed);
  // The same canvas goes on to a larger surface, then to a smaller one. Each seed is the new far
  // corner, which a size remembered from before would misplace.
  surface_.Resize(45, 33);
  surface_.Erase(kBackground);
  Fill(44, 32, clBlack, clGreen);
  EXPECT_EQ(CountColor(surface_, clGreen), 45 * 33);
  surface_.Resize(8, 5);
  surface_.Erase(kBackground);
  Fill(7, 4, clBlack, clRed);
  EXPECT_EQ(CountColor(surface_, clRed), 8 * 5);
}

}  // namespace
}  // namespace konturin::raster
