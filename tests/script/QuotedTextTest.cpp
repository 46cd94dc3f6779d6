#include <gtest/gtest.h>

#include <string>

#include "script/QuotedText.h"

namespace konturin::script {
namespace {

struct QuoteCase {
  std::string text;
  std::size_t max_characters;
  std::string shown;
};

TEST(QuotedTextTest, CutsAtWholeCharactersAndShowsControlsAsEscapes) {
  const QuoteCase cases[] = {
      {"", 5, ""},
      {"КРУГ 1, 2", 9, "КРУГ 1, 2"},
      {"КРУГ 1, 2", 4, "КРУГ…"},
      {"КРУГ", 0, "…"},
      {"a\x1b[2Jb\x07", 10, "a\\x1B[2Jb\\x07"},
      {"tab\there", 10, "tab\\x09here"},
      {"del\x7f", 10, "del\\x7F"},
      {"\xc2\x85next", 10, "\\x85next"},       // U+0085, a C1 control
      {"bad\xff\xfe!", 10, "bad\\xFF\\xFE!"},  // bytes that begin no character
      {"\xd0", 10, "\\xD0"},                   // a character cut short at the end
      {"\xef\xbf\xbd", 10, "\xef\xbf\xbd"},    // U+FFFD written out is a character
      {std::string("a\0b", 3), 10, "a\\x00b"},
  };
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(QuoteForDisplay(c.text, c.max_characters), c.shown) << c.text;
  }
}

TEST(QuotedTextTest, AHugeLineCostsOnlyWhatIsShown) {
  const std::string huge(50'000'000, 'X');
  const std::string shown = QuoteForDisplay(huge, kQuotedLineCharacters);
  EXPECT_EQ(shown, std::string(kQuotedLineCharacters, 'X') + std::string(kCutMark));
}

}  // namespace
}  // namespace konturin::script
