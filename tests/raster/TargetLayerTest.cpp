#include <gtest/gtest.h>

#include "raster/OverBackground.h"
#include "raster/TargetLayer.h"

namespace konturin::raster {
namespace {

constexpr TGraphicsColor kFace = 0xEFEFEF;

// The target's drawn pixels show through at their weight; its background and what the
// picture already matches leave the picture as it is; a target of another size counts only
// where the two overlap.
TEST(TargetLayer, ShowsWhatTheTargetDrewThroughThePicture) {
  Surface target(3, 2);
  target.Erase(kFace);
  target.Row(0)[0] = ToPixel(clRed);
  target.Row(0)[1] = ToPixel(clBlack);
  target.Row(1)[2] = ToPixel(clBlue);
  Surface shown(4, 1);
  shown.Erase(kFace);
  shown.Row(0)[1] = ToPixel(clBlack);
  shown.Row(0)[2] = ToPixel(clGreen);
  LayTarget(target, kFace, shown);
  EXPECT_EQ(shown.Row(0)[0], OverBackground((kTargetWeight << 24) | 0xFF0000u, kFace));
  EXPECT_NE(shown.Row(0)[0], ToPixel(kFace));
  EXPECT_EQ(shown.Row(0)[1], ToPixel(clBlack)) << "matched already";
  EXPECT_EQ(shown.Row(0)[2], ToPixel(clGreen)) << "the target's background";
  EXPECT_EQ(shown.Row(0)[3], ToPixel(kFace)) << "outside the target";
}

}  // namespace
}  // namespace konturin::raster
