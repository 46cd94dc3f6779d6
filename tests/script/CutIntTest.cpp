/*
 * Checks how CutInt takes one number off the front of a comma-separated view and what it leaves
 * there. The table suites share one test body and cover the cut, the number syntax and the 32-bit
 * limits; two separate tests build long strings for the limit on token length. A rejected token is
 * removed along with its comma, so it cannot be read again from the same view.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/Arguments.h"

namespace konturin::script {
namespace {

struct CutIntCase {
  std::string_view params;
  std::optional<std::int32_t> value;  // nullopt: the token is rejected
  std::string_view rest;              // what remains of Params either way
};

void PrintTo(const CutIntCase& c, std::ostream* os) { *os << '"' << c.params << '"'; }

class CutIntTest : public ::testing::TestWithParam<CutIntCase> {};

TEST_P(CutIntTest, ReadsOneTokenAndLeavesTheRest) {
  const CutIntCase& c = GetParam();
  std::string_view params = c.params;
  // No row expects 12345, so a success that writes nothing is caught; after a failure the value is
  // not checked.
  std::int32_t value = 12345;
  const bool ok = CutInt(params, value);
  EXPECT_EQ(ok, c.value.has_value());
  // EXPECT_EQ does not stop the test, so both sides are tested before the optional is
  // dereferenced.
  if (ok && c.value) {
    EXPECT_EQ(value, *c.value);
  }
  EXPECT_EQ(params, c.rest);
}

// A call drops one comma at most: 1,,2 leaves ,2, and the next read would meet an empty token and
// fail as ,5 does. Blanks before the digits are allowed, but one between the digits and the comma
// rejects the token.
INSTANTIATE_TEST_SUITE_P(
    TokenCut, CutIntTest,
    ::testing::Values(CutIntCase{" 10, 20", 10, " 20"}, CutIntCase{" 20", 20, ""},
                      CutIntCase{"10,", 10, ""}, CutIntCase{"10, ", 10, " "},
                      CutIntCase{"   7", 7, ""}, CutIntCase{"10 ,20", std::nullopt, "20"},
                      CutIntCase{"10 ", std::nullopt, ""}, CutIntCase{"", std::nullopt, ""},
                      CutIntCase{"   ", std::nullopt, ""}, CutIntCase{",5", std::nullopt, "5"},
                      CutIntCase{"x,y,z", std::nullopt, "y,z"}, CutIntCase{"\t10", 10, ""},
                      CutIntCase{"\t \t10,1", 10, "1"}, CutIntCase{"1,,2", 1, ",2"}));

// A sign goes before the base mark, not after it. $, X and 0X mean hexadecimal, % binary and &
// octal, so &17 is 1*8+7 = 15. At least one digit must follow the mark, and the digits must be
// ASCII.
INSTANTIATE_TEST_SUITE_P(
    Syntax, CutIntTest,
    ::testing::Values(
        CutIntCase{"0", 0, ""}, CutIntCase{"+7", 7, ""}, CutIntCase{"-0", 0, ""},
        CutIntCase{"007", 7, ""}, CutIntCase{"000", 0, ""}, CutIntCase{"-15", -15, ""},
        CutIntCase{"$1F", 31, ""}, CutIntCase{"$1f", 31, ""}, CutIntCase{"X1F", 31, ""},
        CutIntCase{"x1f", 31, ""}, CutIntCase{"0X1F", 31, ""}, CutIntCase{"0x1f", 31, ""},
        CutIntCase{"-$1", -1, ""}, CutIntCase{"+$10", 16, ""}, CutIntCase{"$0", 0, ""},
        CutIntCase{"$00ff", 255, ""}, CutIntCase{"%101", 5, ""}, CutIntCase{"&17", 15, ""},
        CutIntCase{"0x0", 0, ""}, CutIntCase{"&8", std::nullopt, ""},
        CutIntCase{"%2", std::nullopt, ""}, CutIntCase{"1E3", std::nullopt, ""},
        CutIntCase{"1F", std::nullopt, ""}, CutIntCase{"1.5", std::nullopt, ""},
        CutIntCase{"1 0", std::nullopt, ""}, CutIntCase{"- 5", std::nullopt, ""},
        CutIntCase{"5-", std::nullopt, ""}, CutIntCase{"-", std::nullopt, ""},
        CutIntCase{"+", std::nullopt, ""}, CutIntCase{"$", std::nullopt, ""},
        CutIntCase{"%", std::nullopt, ""}, CutIntCase{"&", std::nullopt, ""},
        CutIntCase{"0x", std::nullopt, ""}, CutIntCase{"0X", std::nullopt, ""},
        CutIntCase{"+-5", std::nullopt, ""}, CutIntCase{"--5", std::nullopt, ""},
        CutIntCase{"$-1", std::nullopt, ""}, CutIntCase{"0$1", std::nullopt, ""},
        CutIntCase{"00x1", std::nullopt, ""}, CutIntCase{"5\t", std::nullopt, ""},
        CutIntCase{"١", std::nullopt, ""}, CutIntCase{"５", std::nullopt, ""}));

// Decimal must fit the signed range, while a number with a base mark may fill all 32 bits as a bit
// pattern: $FFFFFFFF is -1, and a minus sign turns that into 1. Leading zeros do not cause
// overflow, so the nine digits of $000000001 are accepted.
INSTANTIATE_TEST_SUITE_P(
    Limits, CutIntTest,
    ::testing::Values(
        CutIntCase{"2147483647", 2147483647, ""}, CutIntCase{"2147483648", std::nullopt, ""},
        CutIntCase{"-2147483648", INT32_MIN, ""}, CutIntCase{"-2147483649", std::nullopt, ""},
        CutIntCase{"+2147483648", std::nullopt, ""},
        CutIntCase{"99999999999999999999", std::nullopt, ""}, CutIntCase{"$FFFFFFFF", -1, ""},
        CutIntCase{"$80000000", INT32_MIN, ""}, CutIntCase{"$7FFFFFFF", INT32_MAX, ""},
        CutIntCase{"-$FFFFFFFF", 1, ""}, CutIntCase{"-$80000000", INT32_MIN, ""},
        CutIntCase{"$100000000", std::nullopt, ""}, CutIntCase{"$000000001", 1, ""},
        CutIntCase{"%11111111111111111111111111111111", -1, ""},
        CutIntCase{"%111111111111111111111111111111111", std::nullopt, ""},
        CutIntCase{"&37777777777", -1, ""}, CutIntCase{"&40000000000", std::nullopt, ""}));

TEST(CutIntLengthTest, RejectsATokenOverTwoHundredFiftyFiveBytesEvenIfValid) {
  const std::string fits = std::string(254, '0') + "7";
  const std::string too_long = std::string(255, '0') + "7";
  std::int32_t value = 0;

  std::string_view params = fits;
  EXPECT_TRUE(CutInt(params, value));
  EXPECT_EQ(value, 7);

  const std::string with_rest = too_long + ",8";
  params = with_rest;
  EXPECT_FALSE(CutInt(params, value));
  EXPECT_EQ(params, "8");
}

TEST(CutIntLengthTest, CountsTheBlanksInsideTheTokenButNotThoseBeforeIt) {
  std::int32_t value = 0;
  const std::string leading = std::string(300, ' ') + "7";
  std::string_view params = leading;
  EXPECT_TRUE(CutInt(params, value));
  EXPECT_EQ(value, 7);

  // The tab ends the skipping of leading spaces, so this token is 1 + 255 + 1 = 257 bytes and too
  // long.
  const std::string tabbed = "\t" + std::string(255, ' ') + "7";
  params = tabbed;
  EXPECT_FALSE(CutInt(params, value));
}

}  // namespace
}  // namespace konturin::script
