/*
 * Checks UTF8UpperCase in both its forms, the one that returns a string and the one that writes
 * into a caller's string. A table of named inputs and expected outputs drives one parameterized
 * test, and each row runs as a test of its own. The rows cover letters that change, characters
 * that must come through as they are, and malformed UTF-8 whose bytes must be kept while the valid
 * letters around it are still raised. The second form is run twice on one string, to show that
 * nothing of the earlier content stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "script/UpperCase.h"

namespace konturin::script {
namespace {

struct UpperCaseCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // ASCII letters, digits and underscores.
  std::string_view name;
  std::string_view text;
  std::string_view expected;
};

class UpperCaseTest : public ::testing::TestWithParam<UpperCaseCase> {};

// Some rows guard narrow cases. The bytes C1 A1 would decode to 0x61, "a", but are overlong and
// must not turn into "A". After the lone lead byte D1 the "z" is still a letter of its own. "ı"
// shrinks from two bytes to one, so output and input lengths may differ.
TEST_P(UpperCaseTest, MapsLettersAndCopiesEverythingElse) {
  EXPECT_EQ(UTF8UpperCase(GetParam().text), GetParam().expected);
}

// Invalid and truncated sequences are spelled out byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpperCaseTest,
    ::testing::Values(UpperCaseCase{"Empty", "", ""},
                      UpperCaseCase{"Latin", "abcxyz ABC Hello", "ABCXYZ ABC HELLO"},
                      UpperCaseCase{"LatinHexNumber", "$ff, 0x1f", "$FF, 0X1F"},
                      UpperCaseCase{"CyrillicA_Ya", "абвгдежзийклмнопрстуфхцчшщъыьэюя",
                                    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
                      UpperCaseCase{"CyrillicUpperUnchanged", "АБВЯЁЀЏ", "АБВЯЁЀЏ"},
                      UpperCaseCase{"Yo", "чёрный", "ЧЁРНЫЙ"},
                      UpperCaseCase{"CyrillicIe_Dzhe", "ѐёђѓєѕіїјљњћќѝўџ", "ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ"},
                      UpperCaseCase{"Keyword", "цвет_закраски", "ЦВЕТ_ЗАКРАСКИ"},
                      UpperCaseCase{"DigitsPunctuationTabs", "0123456789 ,.;:/-+$%&_\t\r!",
                                    "0123456789 ,.;:/-+$%&_\t\r!"},
                      UpperCaseCase{"Latin1", "éàçñöÿ", "ÉÀÇÑÖŸ"},
                      UpperCaseCase{"Latin1NotLetters", "÷ß×", "÷ß×"},
                      UpperCaseCase{"LatinExtendedA", "āčłőžı", "ĀČŁŐŽI"},
                      UpperCaseCase{"Greek", "αβγωςάώ", "ΑΒΓΩΣΆΏ"},
                      UpperCaseCase{"ExtendedCyrillic", "ґүӏ", "ҐҮӀ"},
                      UpperCaseCase{"ThreeByteUnchanged", "€ⅰｂ", "€ⅰｂ"},
                      UpperCaseCase{"FourByteUnchanged", "a😀b", "A😀B"},
                      UpperCaseCase{"LoneContinuation", "a\x80z", "A\x80Z"},
                      UpperCaseCase{"TruncatedAtEnd", "я\xD1", "Я\xD1"},
                      UpperCaseCase{"LeadFollowedByAscii", "\xD1z", "\xD1Z"},
                      UpperCaseCase{"OverlongTwoByte", "\xC1\xA1", "\xC1\xA1"},
                      UpperCaseCase{"BrokenThreeByteThenLetter", "\xE2\x82я", "\xE2\x82Я"},
                      UpperCaseCase{"InvalidBytes", "\xFF\xFE\xC0", "\xFF\xFE\xC0"},
                      UpperCaseCase{"Nul", std::string_view("a\0b", 3),
                                    std::string_view("A\0B", 3)}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(UpperCaseBufferTest, ReusesTheOutputAndForgetsItsOldContent) {
  std::string out = "a much longer text that was there before";
  // The result takes 10 bytes where 40 stood before, so a tail left over from the old text would
  // show.
  UTF8UpperCase("линия", out);
  EXPECT_EQ(out, "ЛИНИЯ");
  // Empty input must still clear the string.
  UTF8UpperCase("", out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace konturin::script
