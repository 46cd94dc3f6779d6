#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/DifferencePicture.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::kBackground;
using testing::SurfaceOf;

// kBackground is C0C0C0; a quarter of the way from it to each colour.
constexpr TGraphicsColor kFadedBlack = 0x909090;
constexpr TGraphicsColor kFadedRed = SwapRedBlue(0xCF9090);

TEST(DifferencePicture, MarksEachKindOfDifferenceAndFadesTheRest) {
  // Columns: both background, both black, target only, picture only, black against red.
  const Surface picture = SurfaceOf({".k.kk", "....r"});
  const Surface target = SurfaceOf({".kk.r", "....r"});
  const Surface difference = DifferencePicture(picture, target, kBackground);
  ASSERT_EQ(difference.Width(), 5);
  ASSERT_EQ(difference.Height(), 2);
  const TGraphicsColor expected[2][5] = {
      {kBackground, kFadedBlack, kMissingMark, kExtraMark, kOtherColourMark},
      {kBackground, kBackground, kBackground, kBackground, kFadedRed}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(difference.ColorAt(x, y), expected[y][x]) << x << ", " << y;
      EXPECT_EQ(difference.Row(y)[x] >> 24, 0xFFu) << x << ", " << y;
    }
  }
}

// The picture keeps its size; where the target has no pixels nothing is compared, so the
// picture is only faded there, and the target's pixels beyond the picture do not show.
TEST(DifferencePicture, OutsideATargetOfAnotherSizeOnlyFades) {
  const Surface picture = SurfaceOf({"k.k", "..k"});
  const Surface target = SurfaceOf({"..", "..", "kk"});
  const Surface difference = DifferencePicture(picture, target, kBackground);
  ASSERT_EQ(difference.Width(), 3);
  ASSERT_EQ(difference.Height(), 2);
  EXPECT_EQ(difference.ColorAt(0, 0), kExtraMark);
  EXPECT_EQ(difference.ColorAt(2, 0), kFadedBlack);
  EXPECT_EQ(difference.ColorAt(2, 1), kFadedBlack);
  EXPECT_EQ(difference.ColorAt(1, 1), kBackground);
}

// A surface reused from a picture of another size takes the new picture's size.
TEST(DifferencePicture, DrawingIntoAReusedSurfaceResizesIt) {
  Surface difference = SurfaceOf({"kkkk", "kkkk", "kkkk"});
  DrawDifference(SurfaceOf({".k"}), SurfaceOf({"k."}), kBackground, difference);
  ASSERT_EQ(difference.Width(), 2);
  ASSERT_EQ(difference.Height(), 1);
  EXPECT_EQ(difference.ColorAt(0, 0), kMissingMark);
  EXPECT_EQ(difference.ColorAt(1, 0), kExtraMark);
}

}  // namespace
}  // namespace konturin::raster
