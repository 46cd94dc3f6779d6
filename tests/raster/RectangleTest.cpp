/*
 * Checks the pixels of RasterCanvas::Rectangle with hollow and solid brushes. The outline is
 * compared as text with a frame computed by WithinPen, independently of the canvas. The other
 * tests cover swapped corners, which must give the same picture, and the inside, which a solid
 * brush paints and a clear one leaves alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::kBackground;
using testing::Picture;
using testing::ReferencePicture;
using testing::WithinPen;

constexpr int kSize = 48;

// The pen colour is not set: Picture looks for black by default, so the comparison relies on a new
// canvas having a black pen.
std::string DrawRectangle(int x1, int y1, int x2, int y2, int pen_width) {
  Surface surface(kSize, kSize);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(pen_width);
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.Rectangle(x1, y1, x2, y2);
  return Picture(surface);
}

// The union of the four edge capsules, from the geometric rule.
std::string ExpectedFrame(int l, int t, int r, int b, int pen_width) {
  // Corners run around the frame, so neighbours in the array share an edge and the modulo closes
  // the last edge back to the first corner.
  const std::array<Point, 4> corners = {Point{l, t}, Point{r, t}, Point{r, b}, Point{l, b}};
  return ReferencePicture(kSize, kSize, [&](auto x, auto y) {
    for (int i = 0; i < 4; ++i) {
      if (WithinPen(x, y, corners[i], corners[(i + 1) % 4], pen_width)) return true;
    }
    return false;
  });
}

TEST(Rectangle, IsTheUnionOfItsEdgeCapsules) {
  struct Case {
    int l, t, r, b, width;
  };
  // Besides plain boxes, these include flat ones, a single point, one smaller than the pen can
  // leave hollow, one reaching past the surface, and even pen widths.
  for (const Case c : {Case{10, 10, 30, 25, 3}, Case{0, 0, 47, 47, 3}, Case{5, 20, 40, 20, 3},
                       Case{20, 4, 20, 40, 3}, Case{22, 22, 22, 22, 3}, Case{8, 8, 10, 9, 3},
                       Case{-10, 30, 60, 70, 3}, Case{6, 7, 38, 41, 1}, Case{6, 7, 38, 41, 2},
                       Case{6, 7, 38, 41, 6}, Case{12, 9, 35, 40, 9}}) {
    EXPECT_EQ(DrawRectangle(c.l, c.t, c.r, c.b, c.width),
              ExpectedFrame(c.l, c.t, c.r, c.b, c.width))
        << c.l << "," << c.t << "," << c.r << "," << c.b << " width " << c.width;
  }
}

TEST(Rectangle, CornersInEitherOrderGiveTheSamePixels) {
  const std::string expected = DrawRectangle(12, 9, 35, 40, 3);
  EXPECT_EQ(DrawRectangle(35, 40, 12, 9, 3), expected);
  EXPECT_EQ(DrawRectangle(12, 40, 35, 9, 3), expected);
  EXPECT_EQ(DrawRectangle(35, 9, 12, 40, 3), expected);
}

TEST(Rectangle, SolidBrushPaintsTheInsideAndHollowLeavesIt) {
  Surface surface(kSize, kSize);
  surface.Erase(clAqua);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.SetPenColor(clRed);
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.Rectangle(10, 10, 30, 30);
  EXPECT_EQ(surface.ColorAt(20, 20), clAqua);
  EXPECT_EQ(surface.ColorAt(10, 20), clRed);

  // The style was Clear until here; the test expects setting a brush colour alone to make the
  // brush solid again.
  canvas.SetBrushColor(clYellow);
  canvas.Rectangle(10, 10, 30, 30);
  // A pen of width 3 covers 9..11 around the edge at 10 and 29..31 around the one at 30, which
  // leaves 12..28 for the brush.
  for (int y = 12; y <= 28; ++y) {
    for (int x = 12; x <= 28; ++x) ASSERT_EQ(surface.ColorAt(x, y), clYellow) << x << "," << y;
  }
  EXPECT_EQ(surface.ColorAt(11, 11), clRed);
  EXPECT_EQ(surface.ColorAt(9, 9), clRed);
  EXPECT_EQ(surface.ColorAt(8, 20), clAqua);
  EXPECT_EQ(surface.ColorAt(32, 32), clAqua);
}

}  // namespace
}  // namespace konturin::raster
