// The editor's rules in the core: the table every front end shares (editor_rules_cases.txt), and
// what must hold for every word of the language's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/LineScan.h"
#include "script/UpperCase.h"
#include "script/editor/CompletionRules.h"
#include "script/editor/LineColouring.h"
#include "script/editor/UnicodeLetters.h"
#include "script/editor/Utf16Positions.h"
#include "script/editor/Utf8.h"
#include "script/editor/WordCase.h"
#include "support/EditorRuleCases.h"

namespace konturin::script {
namespace {

using konturin::testing::ColourCase;
using konturin::testing::OfferCase;
using konturin::testing::Utf8;

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += '|';
    joined += word;
  }
  return joined;
}

class ColourLineTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourLineTest, ShowsWhatTheInterpreterReads) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(konturin::testing::DescribeColouring(c.line, ColourLine(Utf8(c.line))), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourLineTest,
                         ::testing::ValuesIn(konturin::testing::ColourCases()));

class OfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTest, OffersTheWordsThatFitThere) {
  const OfferCase& c = GetParam();
  const CompletionOffer offer = OfferAt(Utf8(c.line), c.cursor);
  EXPECT_EQ(Joined(offer.words), c.words);
  if (c.prefix_start) {
    EXPECT_EQ(offer.prefix_start, *c.prefix_start);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OfferTest, ::testing::ValuesIn(konturin::testing::OfferCases()));

// The UTF-16 length of UTF-8 text: where the cursor stands at its end.
int EndOf(std::string_view utf8) { return Utf16Positions(utf8).At(utf8.size()); }

// The first `count` characters of UTF-8 text.
std::string FirstCharacters(std::string_view utf8, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count && end < utf8.size(); ++i) end += CharacterAt(utf8, end).size;
  return std::string(utf8.substr(0, end));
}

// Every command of the table is offered after its first two letters, as a word the
// interpreter reads as that command and nothing else.
TEST(Offer, OffersEveryCommandAsTheInterpreterReadsIt) {
  for (const Command& command : Commands()) {
    if (command.handler == nullptr) continue;
    const std::string typed = FirstCharacters(command.keyword, 2);
    bool found = false;
    for (const std::string& word : OfferAt(typed, EndOf(typed)).words) {
      const MatchedCommand match = MatchCommand(UTF8UpperCase(word));
      if (match.command != &command || !match.Params.empty()) continue;
      found = true;
      for (const Piece& piece : ScanLine(word).pieces) {
        EXPECT_EQ(piece.kind, PieceKind::Keyword) << word;
      }
    }
    EXPECT_TRUE(found) << command.keyword;
  }
}

TEST(Offer, OffersEveryColourWordAfterItsFirstTwoLetters) {
  for (const ColorWord& color : ColorWords()) {
    const std::string line = "Цвет_закраски " + FirstCharacters(color.word, 2);
    const std::vector<std::string> words = OfferAt(line, EndOf(line)).words;
    EXPECT_NE(std::find(words.begin(), words.end(), color.word), words.end()) << color.word;
  }
}

// Completion spells the tables' words in small letters; a word in an alphabet it cannot do that
// for would be offered in capitals after small letters.
TEST(WordCase, SpellsEveryWordOfTheTablesInSmallLettersAndBack) {
  std::vector<std::string> words;
  for (const Command& command : Commands()) {
    words.emplace_back(command.keyword);
    words.emplace_back(command.second_word);
  }
  for (const ColorWord& color : ColorWords()) words.emplace_back(color.word);
  for (const std::string& word : words) {
    const std::string small = InCase(word, LetterCase::Lower);
    EXPECT_EQ(UTF8UpperCase(small), word);
    for (std::size_t byte = 0; byte < small.size();) {
      const Utf8Character c = CharacterAt(small, byte);
      const std::string character(small.substr(byte, c.size));
      if (IsLetter(c.code_point)) {
        EXPECT_NE(UTF8UpperCase(character), character) << word;
      }
      byte += c.size;
    }
    EXPECT_EQ(UTF8UpperCase(InCase(word, LetterCase::Capitalised)), word);
  }
}

// The C API hands the core whatever bytes it gets: a broken sequence is one character of its
// own, and a walk over it always moves on.
TEST(Utf8, ReadsABrokenSequenceAsOneReplacementCharacter) {
  struct Case {
    std::string_view bytes;
    char32_t code_point;
    std::size_t size;
  };
  for (const Case& c :
       {Case{"A", U'A', 1}, Case{"Ж", U'Ж', 2}, Case{"😀", U'😀', 4}, Case{"\xD0", 0xFFFD, 1},
        Case{"\xF0\x9F\x98", 0xFFFD, 1}, Case{"\xE2\x41\x41", 0xFFFD, 1}, Case{"\x80", 0xFFFD, 1},
        Case{"\xFF", 0xFFFD, 1}}) {
    const Utf8Character read = CharacterAt(c.bytes, 0);
    EXPECT_EQ(read.code_point, c.code_point) << c.bytes;
    EXPECT_EQ(read.size, c.size) << c.bytes;
  }
  EXPECT_EQ(EndOf("\xF0\x9F\x98"), 3);
}

TEST(Utf16Positions, APlaceInsideAPairOrOutsideTheLineHasNoByte) {
  const std::string line = "ж😀x";  // units: ж 0, pair 1-2, x 3; bytes: 0, 2, 6
  EXPECT_EQ(ByteOffsetOf(line, 0), 0u);
  EXPECT_EQ(ByteOffsetOf(line, 1), 2u);
  EXPECT_EQ(ByteOffsetOf(line, 2), std::nullopt);
  EXPECT_EQ(ByteOffsetOf(line, 3), 6u);
  EXPECT_EQ(ByteOffsetOf(line, 4), 7u);
  EXPECT_EQ(ByteOffsetOf(line, 5), std::nullopt);
  EXPECT_EQ(ByteOffsetOf(line, -1), std::nullopt);
  Utf16Positions positions(line);
  EXPECT_EQ(positions.At(7), 4);
  EXPECT_EQ(positions.At(2), 1);  // asked out of order
  EXPECT_EQ(positions.At(6), 3);
}

}  // namespace
}  // namespace konturin::script
