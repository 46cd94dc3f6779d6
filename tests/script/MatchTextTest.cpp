#include <gtest/gtest.h>

#include "script/MatchText.h"

namespace konturin::script {
namespace {

struct TextCase {
  std::int64_t counted, equal;
  bool common_area_only;
  const char* text;
};

TEST(MatchText, OneDecimalWithACommaRoundedDown) {
  const TextCase cases[] = {
      {1000, 973, false, "совпадение 97,3 %"},
      {10000, 9996, false, "совпадение 99,9 %"},  // never 100,0 for a near miss
      {10000, 10000, false, "совпадение 100,0 %"},
      {0, 0, false, "совпадение 100,0 %"},  // nothing drawn in either
      {3, 2, false, "совпадение 66,6 %"},
      {5000, 1, false, "совпадение 0,0 %"},
      {8, 0, false, "совпадение 0,0 %"},
      {1000, 973, true, "совпадение 97,3 % (общая часть)"},
      {4, 4, true, "совпадение 100,0 % (общая часть)"},
  };
  for (const TextCase& c : cases) {
    raster::PictureMatch match;
    match.counted = c.counted;
    match.equal = c.equal;
    match.common_area_only = c.common_area_only;
    EXPECT_EQ(MatchText(match), c.text) << c.equal << " of " << c.counted;
  }
}

}  // namespace
}  // namespace konturin::script
