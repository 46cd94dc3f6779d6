#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PassRunner.h"
#include "script/DrawingPass.h"
#include "script/QuotedText.h"

namespace konturin::script {
namespace {

using testing::PassRunner;

struct FaultCase {
  std::vector<std::string_view> lines;
  std::string_view message;  // the whole text, line number included
  std::int32_t line_index;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << '"' << c.lines.back() << '"'; }

class PassFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PassFaultTest, RemembersTheLineAndCompletesTheMessage) {
  PassRunner runner;
  runner.pass.ErrorText = "left over from before";
  EXPECT_EQ(runner.Run(GetParam().lines), PassOutcome::Faulted);
  EXPECT_EQ(runner.pass.ErrorText, GetParam().message);
  EXPECT_EQ(runner.pass.ErrorLineNum, GetParam().line_index);
}

INSTANTIATE_TEST_SUITE_P(
    Unknown, PassFaultTest,
    ::testing::Values(
        FaultCase{{"", "   ", "// note", "круг 1, 2, 3"},
                  "Неизвестная команда КРУГ 1, 2, 3 (строка 4)",
                  3},
        // The message keeps the trailing blanks but not the leading ones.
        FaultCase{{"   круг  "}, "Неизвестная команда КРУГ   (строка 1)", 0},
        // A tab is not a blank: the line keeps it, shown as an escape, and no keyword matches.
        FaultCase{
            {"\tЛиния 1, 2, 3, 4"}, "Неизвестная команда \\x09ЛИНИЯ 1, 2, 3, 4 (строка 1)", 0},
        // The terminal's escape and bell characters are shown, not obeyed.
        FaultCase{{"a\x1b[2J\x07"}, "Неизвестная команда A\\x1B[2J\\x07 (строка 1)", 0},
        FaultCase{{"/"}, "Неизвестная команда / (строка 1)", 0},
        FaultCase{{"/ /"}, "Неизвестная команда / / (строка 1)", 0},
        FaultCase{{"Линия 1, 2, 3, 4", "", "х"}, "Неизвестная команда Х (строка 3)", 2},
        FaultCase{{"Линиz"}, "Неизвестная команда ЛИНИZ (строка 1)", 0}));

INSTANTIATE_TEST_SUITE_P(
    Handlers, PassFaultTest,
    ::testing::Values(
        FaultCase{{"Установить"}, "Ошибка в команде Установить (строка 1)", 0},
        FaultCase{{"Установить   "}, "Ошибка в команде Установить (строка 1)", 0},
        FaultCase{{"Установить 10, 20, 30"}, "Ошибка в команде Установить (строка 1)", 0},
        FaultCase{{"Линия"}, "Ошибка в команде Линия (строка 1)", 0},
        FaultCase{{"Линия к"}, "Ошибка в команде Линия к (строка 1)", 0},
        FaultCase{{"Линия к 1, 2, 3"}, "Ошибка в команде Линия к (строка 1)", 0},
        // A Latin K is not the letter К: the line is read as the four-number form.
        FaultCase{{"Линия K 5, 5"}, "Ошибка в команде Линия (строка 1)", 0},
        FaultCase{{"Линия 1, 2, 3, 4 //"}, "Ошибка в команде Линия (строка 1)", 0},
        FaultCase{{"Линия 1, 2, 3, 4, "}, "Ошибка в команде Линия (строка 1)", 0},
        FaultCase{{"Окружность 1, 2"}, "Ошибка в команде Окружность (строка 1)", 0},
        // Prefix matching: the argument text of this line begins with Ы.
        FaultCase{{"Эллипсы 1, 2, 3, 4"}, "Ошибка в команде Эллипс (строка 1)", 0},
        FaultCase{{"Прямоугольник 1, 2, 3"}, "Ошибка в команде Прямоугольник (строка 1)", 0},
        FaultCase{{"Цвет_рисования ОРАНЖЕВЫЙ"}, "Ошибка в команде Цвет_рисования (строка 1)", 0},
        FaultCase{{"Цвет_закраски"}, "Ошибка в команде Цвет_закраски (строка 1)", 0},
        FaultCase{{"Цвет_закраски зелёный"}, "Ошибка в команде Цвет_закраски (строка 1)", 0},
        FaultCase{{"Закрасить 10, 10"}, "Ошибка в команде Закрасить (строка 1)", 0},
        FaultCase{{"", "", "Эллипс 1, 2, 3, x"}, "Ошибка в команде Эллипс (строка 3)", 2}));

// A line of megabytes is quoted by its start only, so that no front end receives it whole;
// the line number still follows.
TEST(PassTest, QuotesOnlyTheStartOfAHugeUnknownLine) {
  const std::string huge(5'000'000, 'Z');
  PassRunner runner;
  EXPECT_EQ(runner.Run({huge}), PassOutcome::Faulted);
  EXPECT_EQ(runner.pass.ErrorText, std::string("Неизвестная команда ") +
                                       std::string(kQuotedLineCharacters, 'Z') +
                                       std::string(kCutMark) + " (строка 1)");
}

TEST(PassTest, ReportsTheNumberOfADistantLine) {
  std::vector<std::string_view> lines(123456, "// filler");
  lines.back() = "Линия";
  PassRunner runner;
  EXPECT_EQ(runner.Run(lines), PassOutcome::Faulted);
  EXPECT_EQ(runner.pass.ErrorText, "Ошибка в команде Линия (строка 123456)");
  EXPECT_EQ(runner.pass.ErrorLineNum, 123455);
}

TEST(PassTest, ScriptsWithoutCommandsCompleteQuietly) {
  for (const auto& lines : std::vector<std::vector<std::string_view>>{
           {}, {"", "   ", "//", "///", "////", "//x", "   // Линия 1", "//Линия"}}) {
    PassRunner runner;
    runner.pass.ErrorText = "untouched";
    EXPECT_EQ(runner.Run(lines), PassOutcome::Completed);
    EXPECT_THAT(runner.Drawn(), ::testing::IsEmpty());
    EXPECT_EQ(runner.pass.ErrorLineNum, -1);
    EXPECT_EQ(runner.pass.ErrorText, "untouched");
  }
}

TEST(PassTest, LinesAfterAFaultAreNotInterpreted) {
  PassRunner runner;
  runner.Run({"Установить 1, 1", "круг", "Установить 2, 2", "Линия"});
  EXPECT_THAT(runner.Drawn(), ::testing::ElementsAre("MoveTo(1,1)"));
  EXPECT_EQ(runner.pass.ErrorLineNum, 1);
}

}  // namespace
}  // namespace konturin::script
