/*
 * Feeds hand-made counts to MatchText and compares the whole label, so no picture has to be drawn.
 * Each row fills a PictureMatch directly, while Parts builds the matching parts record.
 */
#include <gtest/gtest.h>

#include "script/MatchText.h"

namespace konturin::script {
namespace {

struct TextCase {
  std::int64_t counted, equal;
  bool common_area_only;
  int parts_drawn, parts_total;
  const char* text;
};

// Flags the first drawn of total parts. drawn must not exceed total, or the loop writes past the
// vector's end; drawn_count is set separately and has to agree with the flags.
raster::PartsMatch Parts(int drawn, int total) {
  raster::PartsMatch parts;
  parts.drawn.assign(static_cast<std::size_t>(total), false);
  for (int i = 0; i < drawn; ++i) parts.drawn[static_cast<std::size_t>(i)] = true;
  parts.drawn_count = drawn;
  return parts;
}

// 2 of 3 is 66.66 %, shown as 66,6 where rounding to nearest would give 66,7. With nothing counted
// the figure is 100,0, so zero needs its own case before the division.
TEST(MatchText, OneDecimalWithACommaRoundedDownThenTheParts) {
  const TextCase cases[] = {
      {1000, 973, false, 6, 9, "совпадение 97,3 %, частей 6 из 9"},
      {10000, 9996, false, 7, 7,
       "совпадение 99,9 %, частей 7 из 7"},  // never 100,0 for a near miss
      {10000, 10000, false, 1, 1, "совпадение 100,0 %, частей 1 из 1"},
      {3, 2, false, 0, 12, "совпадение 66,6 %, частей 0 из 12"},
      {5000, 1, false, 0, 3, "совпадение 0,0 %, частей 0 из 3"},
      // The note qualifies the figure, and stands beside it.
      {1000, 973, true, 2, 3, "совпадение 97,3 % (общая часть), частей 2 из 3"},
      // A target all background has no parts to count.
      {0, 0, false, 0, 0, "совпадение 100,0 %"},
      {8, 0, false, 0, 0, "совпадение 0,0 %"},
      {4, 4, true, 0, 0, "совпадение 100,0 % (общая часть)"},
  };
  for (const TextCase& c : cases) {
    raster::PictureMatch match;
    match.counted = c.counted;
    match.equal = c.equal;
    match.common_area_only = c.common_area_only;
    EXPECT_EQ(MatchText(match, Parts(c.parts_drawn, c.parts_total)), c.text)
        << c.equal << " of " << c.counted;
  }
}

}  // namespace
}  // namespace konturin::script
