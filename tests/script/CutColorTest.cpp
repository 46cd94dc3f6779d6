/*
 * Feeds parameter strings from a table to CutColor and checks success, the colour written and what
 * is left of the view. One test body serves three suites: accepted words, rejected tokens and the
 * cut at a comma. A failed read still consumes its token, so the remainder is checked either way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "raster/Color.h"
#include "script/Arguments.h"

namespace konturin::script {
namespace {

using raster::TGraphicsColor;

struct CutColorCase {
  std::string_view params;
  std::optional<TGraphicsColor> color;  // nullopt: rejected
  std::string_view rest;
};

void PrintTo(const CutColorCase& c, std::ostream* os) { *os << '"' << c.params << '"'; }

class CutColorTest : public ::testing::TestWithParam<CutColorCase> {};

TEST_P(CutColorTest, ReadsOneWordAndLeavesTheRest) {
  const CutColorCase& c = GetParam();
  std::string_view params = c.params;
  // No row expects this value, so a failed call that writes a colour, even black (0), is caught.
  constexpr TGraphicsColor kUntouched = 0x12345678;
  TGraphicsColor color = kUntouched;
  EXPECT_EQ(CutColor(params, color), c.color.has_value());
  EXPECT_EQ(color, c.color.value_or(kUntouched));
  EXPECT_EQ(params, c.rest);
}

// Red sits in the low byte and blue in the third, so КРАСНЫЙ is 0x0000FF and СИНИЙ 0xFF0000.
INSTANTIATE_TEST_SUITE_P(
    Words, CutColorTest,
    ::testing::Values(CutColorCase{"ЧЕРНЫЙ", 0x000000, ""}, CutColorCase{"ЧЁРНЫЙ", 0x000000, ""},
                      CutColorCase{"КРАСНЫЙ", 0x0000FF, ""}, CutColorCase{"ЗЕЛЕНЫЙ", 0x008000, ""},
                      CutColorCase{"ЖЕЛТЫЙ", 0x00FFFF, ""}, CutColorCase{"ЖЁЛТЫЙ", 0x00FFFF, ""},
                      CutColorCase{"СИНИЙ", 0xFF0000, ""}, CutColorCase{"МАЛИНОВЫЙ", 0xFF00FF, ""},
                      CutColorCase{"РОЗОВЫЙ", 0xFF00FF, ""}, CutColorCase{"ГОЛУБОЙ", 0xFFFF00, ""},
                      CutColorCase{"БЕЛЫЙ", 0xFFFFFF, ""}));

// Only leading spaces are skipped: a tab before the word or a space after it stays in the token
// and spoils the match.
INSTANTIATE_TEST_SUITE_P(
    Rejects, CutColorTest,
    ::testing::Values(
        // The pass upper-cases lines first; the reader itself compares exactly.
        CutColorCase{"красный", std::nullopt, ""}, CutColorCase{"ЗЕЛЁНЫЙ", std::nullopt, ""},
        CutColorCase{"ОРАНЖЕВЫЙ", std::nullopt, ""}, CutColorCase{"КРАСНЫЙ ", std::nullopt, ""},
        CutColorCase{"\tКРАСНЫЙ", std::nullopt, ""}, CutColorCase{"КРАСН", std::nullopt, ""},
        CutColorCase{"КРАСНЫЙЙ", std::nullopt, ""}, CutColorCase{"", std::nullopt, ""},
        CutColorCase{"   ", std::nullopt, ""}, CutColorCase{",КРАСНЫЙ", std::nullopt, "КРАСНЫЙ"},
        CutColorCase{"0", std::nullopt, ""}));

// The token runs to the comma, not to a space, so СИНИЙ КРАСНЫЙ in the last row is one unknown
// word.
INSTANTIATE_TEST_SUITE_P(TokenCut, CutColorTest,
                         ::testing::Values(CutColorCase{"   КРАСНЫЙ", 0x0000FF, ""},
                                           CutColorCase{"КРАСНЫЙ,СИНИЙ", 0x0000FF, "СИНИЙ"},
                                           CutColorCase{" КРАСНЫЙ, СИНИЙ", 0x0000FF, " СИНИЙ"},
                                           CutColorCase{"БЕЛЫЙ,", 0xFFFFFF, ""},
                                           CutColorCase{"СИНИЙ КРАСНЫЙ, 1", std::nullopt, " 1"}));

}  // namespace
}  // namespace konturin::script
