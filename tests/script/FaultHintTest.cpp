// The faulty lines' hints in the core: the table every front end shares (fault_hint_cases.txt),
// the hint's agreement with the pass, and its edges.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "PassRunner.h"
#include "script/FaultHint.h"
#include "script/HintTexts.h"
#include "script/Language.h"
#include "script/Messages.h"
#include "script/NearestWords.h"
#include "support/FaultHintCases.h"
#include "support/ScriptLines.h"

namespace konturin::script {
namespace {

using konturin::testing::FaultHintCase;
using testing::PassRunner;

class FaultHintTableTest : public ::testing::TestWithParam<FaultHintCase> {};

TEST_P(FaultHintTableTest, TellsWhatTheTableSays) {
  const FaultHintCase& c = GetParam();
  const std::optional<FaultHint> hint = HintForLine(c.line);
  // The kind "none" marks a line that must get no hint. The message after << is evaluated only
  // when the check fails, so an empty optional is not dereferenced here.
  if (c.kind == "none") {
    EXPECT_FALSE(hint.has_value()) << hint->text;
    return;
  }
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(HintKindName(hint->kind), c.kind) << hint->text;
  EXPECT_EQ(konturin::testing::MissedFacts(c, hint->text), "") << hint->text;
}

INSTANTIATE_TEST_SUITE_P(Table, FaultHintTableTest,
                         ::testing::ValuesIn(konturin::testing::FaultHintCases()));

// Walks the enum by number, so it relies on the kinds running from 0 to kLastHintKind without
// gaps; a kind placed after that constant would not be visited.
std::vector<HintKind> AllKinds() {
  std::vector<HintKind> kinds;
  for (int i = 0; i <= static_cast<int>(kLastHintKind); ++i) {
    kinds.push_back(static_cast<HintKind>(i));
  }
  return kinds;
}

// Cases are matched to kinds by name, so names must be unique: two kinds sharing one would both be
// satisfied by a single case.
TEST(FaultHintTable, HasACaseOfEveryKind) {
  std::set<std::string> in_table;
  for (const FaultHintCase& c : konturin::testing::FaultHintCases()) in_table.insert(c.kind);
  std::set<std::string_view> names;
  for (const HintKind kind : AllKinds()) {
    const std::string_view name = HintKindName(kind);
    EXPECT_TRUE(names.insert(name).second) << "two kinds named " << name;
    EXPECT_TRUE(in_table.contains(std::string(name))) << "no case of " << name;
  }
}

TEST(FaultHintTable, SaysWhatEveryCommandTakes) {
  for (const Command& command : Commands()) {
    // Entries without a handler are left out; for the others, each argument index needs both a
    // meaning and a word for its place.
    if (command.handler == nullptr) continue;
    EXPECT_FALSE(CommandNeeds(command.name).empty()) << command.name;
    for (std::size_t i = 0; i < command.arguments.size(); ++i) {
      EXPECT_FALSE(ArgumentMeaning(command.name, i).empty()) << command.name << ' ' << i;
      EXPECT_FALSE(PlaceWord(i).empty());
    }
  }
}

TEST(FaultHintSummary, NamesTheCommand) {
  EXPECT_EQ(HintSummary(HintKind::TooFewNumbers, "Окружность"),
            "не хватает чисел в команде Окружность");
  const std::optional<FaultHint> hint = HintForLine("Эллипс 1, 2, 3");
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->command, "Эллипс");
  EXPECT_EQ(HintSummary(hint->kind, hint->command), "не хватает чисел в команде Эллипс");
}

// A lone line has a hint exactly when the pass stops at it with a message of its own: the
// command table's or "Неизвестная команда".
void ExpectHintOnlyWhereThePassStops(std::string_view line) {
  // A new runner for each line keeps the state of earlier lines out of the verdict.
  PassRunner runner;
  const bool faulted = runner.Run({line}) == PassOutcome::Faulted;
  // Equality checks both directions: a hint on a line that runs fails just as a missing hint on a
  // line that stops does.
  EXPECT_EQ(HintForLine(line).has_value(), faulted) << '"' << line << '"';
  if (faulted) {
    EXPECT_TRUE(runner.pass.ErrorText.starts_with(kCommandFault) ||
                runner.pass.ErrorText.starts_with(kUnknownCommand));
  }
}

TEST(FaultHintVerdict, AgreesWithThePassOnTheTableTheExamplesAndOddLines) {
  for (const FaultHintCase& c : konturin::testing::FaultHintCases()) {
    ExpectHintOnlyWhereThePassStops(c.line);
  }
  for (const std::string& line : konturin::testing::ExampleLines()) {
    ExpectHintOnlyWhereThePassStops(line);
  }
  for (const std::string_view line : konturin::testing::kFaultyAndOddLines) {
    ExpectHintOnlyWhereThePassStops(line);
  }
}

// The hint names only what the learner did not type: a word spelt right but misplaced is not
// "corrected" into itself.
TEST(NearestWordsTest, NeverOffersTheTypedWord) {
  constexpr std::string_view kWords[] = {"ЛИНИЯ", "ЛИНИИ"};
  // ЛИНИЯ itself is left out, so its neighbour at index 1, one letter away, is returned. ЛИНИЯЯ is
  // one deletion from index 0 but two edits from index 1, so only the nearer word comes back.
  EXPECT_EQ(NearestWords("ЛИНИЯ", kWords), std::vector<std::size_t>{1});
  EXPECT_EQ(NearestWords("ЛИНИЯЯ", kWords), std::vector<std::size_t>{0});
}

TEST(NearestWordsTest, GivesEveryWordOfATieAndNothingOutOfReach) {
  constexpr std::string_view kWords[] = {"БЕЛЫЙ", "ЖЕЛТЫЙ", "СИНИЙ"};
  // Both words are one edit away: Б in place of Ж gives БЕЛЫЙ, and an added Т gives ЖЕЛТЫЙ.
  EXPECT_EQ(NearestWords("ЖЕЛЫЙ", kWords), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(NearestWords("ОРАНЖЕВЫЙ", kWords), std::vector<std::size_t>{});
  // A swap of two neighbours is one edit.
  EXPECT_EQ(NearestWords("СИИНЙ", kWords), std::vector<std::size_t>{2});
}

TEST(FaultHintEdges, ATieOfCommandsOrColoursSuggestsNothing) {
  const std::optional<FaultHint> hint = HintForLine("Цвет_закраски ЖЕЛЫЙ");
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->kind, HintKind::UnknownColor);
  // The search includes the question mark, so the hint may still mention either word as long as it
  // does not ask about it.
  EXPECT_EQ(hint->text.find("БЕЛЫЙ?"), std::string::npos);
  EXPECT_EQ(hint->text.find("ЖЕЛТЫЙ?"), std::string::npos);
}

// A line of megabytes gets a hint of a few sentences, whatever part of it is long.
TEST(FaultHintEdges, TheHintOfAHugeLineIsShort) {
  constexpr std::size_t kHuge = 20 * 1024 * 1024;
  const std::string run(kHuge, 'x');
  const std::string digits(kHuge, '7');
  const std::string letters = [] {
    std::string text;
    // Each я is two bytes in UTF-8, so half as many letters fill the same kHuge bytes.
    for (std::size_t i = 0; i < kHuge / 2; ++i) text += "я";
    return text;
  }();
  // The long part moves from line to line: the command itself, text after the last number, a
  // number's digits, a colour word, empty arguments, trailing blanks and surplus arguments. A hint
  // that quotes one of them in full goes over the limit.
  const std::vector<std::string> lines = {
      run,
      "Окружность 1, 2, 3 " + run,
      "Окружность 1, 2, " + digits,
      "Цвет_рисования " + letters,
      "Установить " + std::string(kHuge, ','),
      "Установить 1, 2" + std::string(kHuge, ' '),
      "Линия 1, 2, 3, 4" + std::string(kHuge / 2, ',') + std::string(kHuge / 2, '5'),
  };
  for (const std::string& line : lines) {
    const std::optional<FaultHint> hint = HintForLine(line);
    // Only the first 40 bytes are printed, so a failure does not dump megabytes into the log.
    ASSERT_TRUE(hint.has_value()) << line.substr(0, 40);
    EXPECT_LE(hint->text.size(), kLongestHint) << hint->text;
  }
}

}  // namespace
}  // namespace konturin::script
