/*
 * Checks how a picture is split into parts: areas of one colour whose pixels join side by side.
 * Fixtures are drawn as text, turned into a surface by SurfaceOf, split by PictureParts and
 * written back as text by PartsAsText, so input and expected numbering can be compared by eye. A
 * separate test checks the sizes and colours that the text form cannot show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/PictureParts.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::kBackground;
using testing::SurfaceOf;

// Each pixel's part as a digit, '.' for the background.
std::vector<std::string> PartsAsText(const PictureParts& parts) {
  std::vector<std::string> rows;
  for (int y = 0; y < parts.Height(); ++y) {
    std::string row;
    for (int x = 0; x < parts.Width(); ++x) {
      const std::int32_t part = parts.PartAt(x, y);
      // One character per pixel keeps columns aligned with the fixture, but only parts 0 to 9 give
      // a digit: part 10 would print as ':'.
      row += part == PictureParts::kNone ? '.' : static_cast<char>('0' + part);
    }
    rows.push_back(row);
  }
  return rows;
}

struct PartsCase {
  const char* name;
  std::vector<std::string> picture;
  std::vector<std::string> parts;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw contents.
  friend void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }
};

class PicturePartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PicturePartsTest, AreasOfOneColourJoinedSideBySideNumberedAsTheyFirstCome) {
  const PartsCase& c = GetParam();
  EXPECT_EQ(PartsAsText(PictureParts(SurfaceOf(c.picture), kBackground)), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PicturePartsTest,
    ::testing::Values(
        PartsCase{"ArmsThatMeetBelow", {"k...k", "k...k", "kkkkk"}, {"0...0", "0...0", "00000"}},
        PartsCase{"ThreeArms", {"k.k.k", "k.k.k", "kkkkk"}, {"0.0.0", "0.0.0", "00000"}},
        PartsCase{"CornersDoNotJoin", {"k.", ".k"}, {"0.", ".1"}},
        PartsCase{"ColoursSideBySide", {"kkrr", "kkrr"}, {"0011", "0011"}},
        PartsCase{"ARingItsFillAndAnEye",
                  {"kkkkk", "krrrk", "krbrk", "krrrk", "kkkkk"},
                  {"00000", "01110", "01210", "01110", "00000"}},
        // The red part's first pixel comes after the black's.
        PartsCase{"NumberedByTheirFirstPixel", {"..k", "r.k", "rrk"}, {"..0", "1.0", "110"}},
        // Arms that start a row after another, each its own part until the last row joins
        // them to the first.
        PartsCase{"ALaterRowJoinsEarlierParts",
                  {"....k", "..k.k", "k.k.k", "kkkkk"},
                  {"....0", "..0.0", "0.0.0", "00000"}},
        PartsCase{"AllBackground", {"...", "..."}, {"...", "..."}}),
    [](const ::testing::TestParamInfo<PartsCase>& param) { return param.param.name; });

// The three sizes add up to the 25 pixels of the 5 x 5 picture: a ring of 16, its fill of 8 and an
// eye of 1.
TEST(PictureParts, CountsEachPartsPixelsAndKeepsItsColour) {
  const PictureParts parts(SurfaceOf({"kkkkk", "krrrk", "krbrk", "krrrk", "kkkkk"}), kBackground);
  ASSERT_EQ(parts.Count(), 3);
  EXPECT_EQ(parts.Size(0), 16);
  EXPECT_EQ(parts.Size(1), 8);
  EXPECT_EQ(parts.Size(2), 1);
  // ColourOf is compared without the top byte, so the mask strips it from the expected pixel too.
  EXPECT_EQ(parts.ColourOf(0), ToPixel(clBlack) & 0xFFFFFFu);
  EXPECT_EQ(parts.ColourOf(1), ToPixel(clRed) & 0xFFFFFFu);
  EXPECT_EQ(parts.ColourOf(2), ToPixel(clBlue) & 0xFFFFFFu);
}

}  // namespace
}  // namespace konturin::raster
