/*
 * Checks how a script's bytes are split into lines and how lines are joined into bytes. CR, LF and
 * CR LF each end a line, byte 26 ends the script, and other bytes pass as they are; joining ends
 * every line with CR LF. A table of named cases goes through two tests, one for the lines and one
 * for the round trip, and random data is compared with a slow reader that spells out the same
 * rules.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/ScriptFormat.h"

namespace konturin::document {
namespace {

// A literal's bytes, NULs included.
template <std::size_t N>
constexpr std::string_view Bytes(const char (&text)[N]) {
  // N counts the literal's closing NUL, which is left off. A view made from a bare pointer would
  // stop at the first NUL inside.
  return {text, N - 1};
}

using Lines = std::vector<std::string>;

// Copies the views into strings, so the result stays valid after `bytes` is gone.
Lines Split(std::string_view bytes) {
  Lines lines;
  for (std::string_view line : SplitScriptLines(bytes)) lines.emplace_back(line);
  return lines;
}

struct SplitCase {
  const char* name;
  std::string_view bytes;
  Lines lines;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheLines) { EXPECT_EQ(Split(GetParam().bytes), GetParam().lines); }

// Reading then writing then reading again changes nothing more: the second write is the first.
TEST_P(SplitTest, WriteReadWriteIsStable) {
  // The first write may differ from the input: "a\nb" becomes "a\r\nb\r\n". From then on nothing
  // may change.
  const std::string written = JoinScriptLines(SplitScriptLines(GetParam().bytes));
  EXPECT_EQ(Split(written), GetParam().lines);
  EXPECT_EQ(JoinScriptLines(SplitScriptLines(written)), written);
}

// The names become test names, so they must be unique and hold only letters, digits or
// underscores. Some literals are broken after \x1a because a following a, b or d would be read as
// a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SplitTest,
    ::testing::Values(SplitCase{"Empty", Bytes(""), {}},
                      SplitCase{"LeadingSub",
                                Bytes("\x1a"
                                      "a\r\n"),
                                {}},
                      SplitCase{"NoTerminator", Bytes("a"), {"a"}},
                      SplitCase{"Lf", Bytes("a\nb\n"), {"a", "b"}},
                      SplitCase{"Cr", Bytes("a\rb\r"), {"a", "b"}},
                      SplitCase{"CrLf", Bytes("a\r\nb\r\n"), {"a", "b"}},
                      SplitCase{"LastWithoutTerminator", Bytes("a\r\nb"), {"a", "b"}},
                      SplitCase{"MixedTerminators", Bytes("a\rb\r\nc\nd"), {"a", "b", "c", "d"}},
                      SplitCase{"LfCrIsTwo", Bytes("a\n\rb"), {"a", "", "b"}},
                      SplitCase{"CrCrLf", Bytes("\r\r\n"), {"", ""}},
                      SplitCase{"FiveBytes", Bytes("a\r\n\r\n"), {"a", ""}},
                      SplitCase{"OnlyEmptyLines", Bytes("\n\n\n"), {"", "", ""}},
                      SplitCase{"SubMidLine",
                                Bytes("a\nb\nc\x1a"
                                      "d\ne\n"),
                                {"a", "b", "c"}},
                      SplitCase{"SubAtLineStart",
                                Bytes("a\n\x1a"
                                      "b"),
                                {"a"}},
                      SplitCase{"SubSplitsCrLf", Bytes("a\r\x1a\nb"), {"a"}},
                      SplitCase{"BomStays", Bytes("\xEF\xBB\xBFx\r\n"), {"\xEF\xBB\xBFx"}},
                      SplitCase{"OtherBytesPass",
                                Bytes("\tx\0y\xFF\xFE\x7F\x1b\r\n"),
                                {std::string(Bytes("\tx\0y\xFF\xFE\x7F\x1b"))}}),
    [](const ::testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

// "first" covers offsets 0 to 5 and "second" 7 to 13 of the 14 bytes. As the lines are views,
// `bytes` must outlive them.
TEST(SplitScriptLines, ViewsPointIntoTheInput) {
  const std::string bytes = "first\r\nsecond\n";
  for (std::string_view line : SplitScriptLines(bytes)) {
    EXPECT_GE(line.data(), bytes.data());
    EXPECT_LE(line.data() + line.size(), bytes.data() + bytes.size());
  }
}

TEST(JoinScriptLines, EndsEveryLineWithCrLf) {
  // No lines and one empty line must give different bytes, or reading them back could not tell
  // them apart.
  EXPECT_EQ(JoinScriptLines(Lines{}), "");
  EXPECT_EQ(JoinScriptLines(Lines{""}), "\r\n");
  EXPECT_EQ(JoinScriptLines(Lines{"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// The plain byte-by-byte reading of the rules, to compare the fast scanner against.
Lines SplitSlowly(std::string_view bytes) {
  Lines lines;
  std::string line;
  // True while a line has bytes but no terminator: "a\nb" still yields "b" at the end, while "a\n"
  // adds no empty line.
  bool open = false;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      // Takes the LF of a pair along with its CR. In "\r\r\n" the first CR stands alone and the
      // second takes the LF, which makes two lines.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

// Random runs of terminators exercise the scanner's remembered CR and LF positions, which a
// table of short cases can miss.
TEST(SplitScriptLines, AgreesWithByteByByteReadingOnRandomData) {
  std::mt19937 random(20240611);
  // CR and LF are listed twice, so four of the first six entries are terminators and runs of them
  // are frequent. Byte 26 sits at index 6, which only pick_with_sub reaches.
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', 26};
  std::uniform_int_distribution<int> pick(0, 5);
  std::uniform_int_distribution<int> pick_with_sub(0, 6);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    // Only every fourth round may hold byte 26, as it ends the script and hides whatever follows
    // it.
    const bool with_sub = round % 4 == 0;
    // Lengths run from 0 to 59, so empty input is covered too.
    for (int i = 0; i < round % 60; ++i) {
      bytes.push_back(alphabet[with_sub ? pick_with_sub(random) : pick(random)]);
    }
    ASSERT_EQ(Split(bytes), SplitSlowly(bytes)) << "round " << round;
  }
}

}  // namespace
}  // namespace konturin::document
