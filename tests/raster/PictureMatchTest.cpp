#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/PictureMatch.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::kBackground;
using testing::SurfaceOf;

struct MatchCase {
  const char* name;
  std::vector<std::string> picture;
  std::vector<std::string> target;
  std::int64_t counted;
  std::int64_t equal;
  bool common_area_only;
  std::int64_t tenths;
  bool identical;
};

class PictureMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PictureMatchTest, CountsOnlyPixelsThatAreDrawnInEither) {
  const MatchCase& c = GetParam();
  const PictureMatch match = MatchPictures(SurfaceOf(c.picture), SurfaceOf(c.target), kBackground);
  EXPECT_EQ(match.counted, c.counted);
  EXPECT_EQ(match.equal, c.equal);
  EXPECT_EQ(match.common_area_only, c.common_area_only);
  EXPECT_EQ(match.Tenths(), c.tenths);
  EXPECT_EQ(match.Identical(), c.identical);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PictureMatchTest,
    ::testing::Values(
        MatchCase{"Identical",
                  {"kk..", ".rr.", "...b"},
                  {"kk..", ".rr.", "...b"},
                  5,
                  5,
                  false,
                  1000,
                  true},
        // One of nine drawn pixels a row lower: it is missing above and extra below.
        MatchCase{"OnePixelOff",
                  {"kkkkkkkkk", "........."},
                  {"kkkkkkkk.", "........k"},
                  10,
                  8,
                  false,
                  800,
                  false},
        MatchCase{"SamePlaceOtherColour", {"kr"}, {"kk"}, 2, 1, false, 500, false},
        MatchCase{"Disjoint", {"kk..", "...."}, {"....", "..rr"}, 4, 0, false, 0, false},
        // Only the top-left 2 x 2 is compared: the picture's third column and the target's
        // third row do not count, drawn as they are.
        MatchCase{
            "TargetOfAnotherSize", {"k.k", "..k"}, {"k.", "..", "kk"}, 1, 1, true, 1000, false},
        MatchCase{"EmptyPicture", {"....", "...."}, {".kk.", "...."}, 2, 0, false, 0, false},
        MatchCase{"EmptyTarget", {"....", "..yy"}, {"....", "...."}, 2, 0, false, 0, false},
        MatchCase{"BothEmpty", {"...", "..."}, {"...", "..."}, 0, 0, false, 1000, true}),
    [](const ::testing::TestParamInfo<MatchCase>& param) { return param.param.name; });

struct TenthsCase {
  std::int64_t counted, equal, tenths;
};

// Rounded down: a figure never reads 100.0 % unless every counted pixel is equal.
TEST(PictureMatch, TenthsRoundDown) {
  const TenthsCase cases[] = {{10'000, 9'996, 999}, {1'000'000, 999'999, 999},
                              {3, 2, 666},          {3, 1, 333},
                              {7, 7, 1000},         {1'000, 1, 1}};
  for (const TenthsCase& c : cases) {
    PictureMatch match;
    match.counted = c.counted;
    match.equal = c.equal;
    EXPECT_EQ(match.Tenths(), c.tenths) << c.equal << " of " << c.counted;
  }
}

// The top byte of a pixel holds no colour: a surface whose pixels carry another one still
// matches.
TEST(PictureMatch, IgnoresThePixelsTopByte) {
  Surface picture = SurfaceOf({"k.", ".r"});
  const Surface target = SurfaceOf({"k.", ".r"});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) picture.Row(y)[x] &= 0x00FFFFFFu;
  }
  const PictureMatch match = MatchPictures(picture, target, kBackground);
  EXPECT_EQ(match.counted, 2);
  EXPECT_TRUE(match.Identical());
}

}  // namespace
}  // namespace konturin::raster
