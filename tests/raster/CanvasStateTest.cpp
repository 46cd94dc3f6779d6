/*
 * Checks the state a canvas keeps between calls: pen, brush and current point. Tests put a fresh
 * canvas on a small surface, issue calls in a set order, then read the state back through getters
 * or infer it from pixel colours and counts. What one call leaves behind is what the next one
 * uses, so the order inside a test matters.
 */
#include <gtest/gtest.h>

#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::CountColor;
using testing::kBackground;

TEST(CanvasState, StartsWithThinBlackPenSolidWhiteBrushAtTheOrigin) {
  Surface surface(10, 10);
  RasterCanvas canvas(surface);
  EXPECT_EQ(canvas.PenWidth(), 1);
  EXPECT_EQ(canvas.PenColor(), clBlack);
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Solid);
  EXPECT_EQ(canvas.BrushColor(), clWhite);
  EXPECT_EQ(canvas.CurrentPoint(), (Point{0, 0}));
}

TEST(CanvasState, SettingTheBrushColourMakesItSolid) {
  Surface surface(10, 10);
  RasterCanvas canvas(surface);
  canvas.SetBrushStyle(BrushStyle::Clear);
  // White is already the brush colour here, so the style has to turn solid even when the colour
  // value does not change.
  canvas.SetBrushColor(clWhite);
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Solid);
  EXPECT_EQ(canvas.BrushColor(), clWhite);
}

TEST(CanvasState, LinesMoveTheCurrentPointAndFiguresDoNot) {
  Surface surface(40, 40);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.MoveTo(5, 6);
  EXPECT_EQ(canvas.CurrentPoint(), (Point{5, 6}));
  EXPECT_EQ(CountColor(surface, kBackground), 40 * 40) << "moving draws nothing";
  canvas.LineTo(30, 7);
  EXPECT_EQ(canvas.CurrentPoint(), (Point{30, 7}));
  // The end point lies off the 40 by 40 surface, yet it is kept as given rather than clipped to
  // the edge.
  canvas.Line(1, 2, -3, 400);
  EXPECT_EQ(canvas.CurrentPoint(), (Point{-3, 400}));
  canvas.EllipseC(10, 10, 5, 5);
  canvas.Ellipse(1, 1, 20, 20);
  canvas.Rectangle(2, 2, 30, 30);
  canvas.FloodFill(15, 15, clBlack);
  EXPECT_EQ(canvas.CurrentPoint(), (Point{-3, 400}));
}

TEST(CanvasState, LineToStartsWhereThePreviousLineEnded) {
  Surface surface(40, 40);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.LineTo(20, 0);  // from the origin
  EXPECT_EQ(surface.ColorAt(0, 0), clBlack);
  canvas.SetPenColor(clRed);
  canvas.LineTo(20, 30);
  EXPECT_EQ(surface.ColorAt(20, 15), clRed);
  // Both segments cover (20, 1), so red here shows the later one painted over the black end of the
  // first.
  EXPECT_EQ(surface.ColorAt(20, 1), clRed) << "the second segment starts at (20, 0)";
  EXPECT_EQ(surface.ColorAt(10, 1), clBlack);
}

TEST(CanvasState, PenColourAndWidthApplyFromTheNextOperation) {
  Surface surface(40, 40);
  surface.Erase(kBackground);
  RasterCanvas canvas(surface);
  canvas.Line(5, 5, 30, 5);
  // Both end points are painted: 30 - 5 + 1 = 26.
  EXPECT_EQ(CountColor(surface, clBlack), 26) << "width 1 at creation";
  canvas.SetPenWidth(3);
  canvas.SetPenColor(clBlue);
  canvas.Line(5, 20, 30, 20);
  // Rows 19 to 21 over 26 columns give 78, and the pen reaches one column of 3 pixels past each
  // end, 84 in all.
  EXPECT_EQ(CountColor(surface, clBlue), 3 * 26 + 2 * 3);
  EXPECT_EQ(CountColor(surface, clBlack), 26);
}

TEST(CanvasState, EmptySurfaceTakesEveryOperationWithoutEffect) {
  Surface surface(0, 0);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.Line(-5, -5, 5, 5);
  canvas.EllipseC(0, 0, 3, 3);
  canvas.Ellipse(0, 0, 3, 3);
  canvas.Rectangle(0, 0, 3, 3);
  canvas.FloodFill(0, 0, clBlack);
  EXPECT_EQ(surface.Width(), 0);
  // The line moves the point even with no pixel to paint, and the figures after it leave it there.
  EXPECT_EQ(canvas.CurrentPoint(), (Point{5, 5}));
}

}  // namespace
}  // namespace konturin::raster
