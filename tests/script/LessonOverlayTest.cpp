// What a lesson lays over the picture on the screen: grid lines that show over every colour a
// script can draw, and a target's ghost only where the target has something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "raster/Color.h"
#include "raster/Surface.h"
#include "script/LessonOverlay.h"
#include "script/SurfaceGrid.h"

namespace konturin::script {
namespace {

constexpr raster::TGraphicsColor kFace = 0xEFEFEF;
constexpr raster::TGraphicsColor kColours[] = {raster::clBlack,  raster::clRed,   raster::clGreen,
                                               raster::clYellow, raster::clBlue,  raster::clFuchsia,
                                               raster::clAqua,   raster::clWhite, kFace};

int LargestChannelStep(raster::Pixel a, raster::Pixel b) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

TEST(LessonOverlay, GridLinesShowOverEveryColourAndLeaveTheRestAlone) {
  const SurfaceGrid grid = GridOf(120, 60, 1);  // lines at 0, 10, ...; strong at 0, 50, 100
  for (const raster::TGraphicsColor colour : kColours) {
    SCOPED_TRACE(colour);
    raster::Surface shown(120, 60);
    shown.Erase(colour);
    DrawGridLines(shown, grid);
    const raster::Pixel under = raster::ToPixel(colour);
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 120; ++x) {
        const bool on_line = x % 10 == 0 || y % 10 == 0;
        const raster::Pixel pixel = shown.Row(y)[x];
        if (!on_line) {
          ASSERT_EQ(pixel, under) << x << "," << y;
          continue;
        }
        // A weak line moves some channel by at least 80 of 255, a strong one by more.
        const bool strong = (y % 50 == 0 && x % 10 != 0) || (x % 50 == 0 && y % 10 != 0);
        ASSERT_GE(LargestChannelStep(pixel, under), strong ? 120 : 80) << x << "," << y;
      }
    }
  }
}

TEST(LessonOverlay, TheGhostLiesOnlyWhereTheTargetHasAPixelWithinTheCommonPart) {
  raster::Surface shown(6, 4);
  shown.Erase(kFace);
  shown.Row(1)[1] = raster::ToPixel(raster::clBlack);
  raster::Surface target(4, 6);  // narrower and taller: the common part is 4 x 4
  target.Erase(kFace);
  target.Row(1)[1] = raster::ToPixel(raster::clWhite);
  target.Row(2)[3] = raster::ToPixel(raster::clRed);
  target.Row(5)[0] = raster::ToPixel(raster::clRed);  // below the picture
  const raster::Surface before = shown;
  LayTargetGhost(shown, target, raster::ToPixel(kFace));
  // Half way from black to white, and from the face to red; nowhere else a change.
  EXPECT_EQ(raster::ToColor(shown.Row(1)[1]), 0x808080u);
  EXPECT_EQ(raster::ToColor(shown.Row(2)[3]), 0x7777F7u);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      if ((x == 1 && y == 1) || (x == 3 && y == 2)) continue;
      EXPECT_EQ(shown.Row(y)[x], before.Row(y)[x]) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace konturin::script
