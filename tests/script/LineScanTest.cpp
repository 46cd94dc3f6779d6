#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PassRunner.h"
#include "script/DrawingPass.h"
#include "script/LineScan.h"
#include "support/ScriptLines.h"

namespace konturin::script {
namespace {

using testing::PassRunner;

// A scan as text: each piece as a letter and the text it covers, then "!" and everything from
// the fault on. "K«Линия» K«к» N«5» ,«,» N«6» !«, 7»" reads at a glance.
std::string Describe(std::string_view line) {
  const LineScan scan = ScanLine(line);
  std::string text;
  for (const Piece& piece : scan.pieces) {
    const char* letter = "?";
    switch (piece.kind) {
      case PieceKind::Keyword:
        letter = "K";
        break;
      case PieceKind::ColorWord:
        letter = "C";
        break;
      case PieceKind::Number:
        letter = "N";
        break;
      case PieceKind::Comma:
        letter = ",";
        break;
      case PieceKind::Comment:
        letter = "/";
        break;
    }
    if (!text.empty()) text += ' ';
    text += letter;
    text += "«" + std::string(line.substr(piece.begin, piece.end - piece.begin)) + "»";
  }
  if (scan.fault != LineScan::kNoFault) {
    if (!text.empty()) text += ' ';
    text += "!«" + std::string(line.substr(scan.fault)) + "»";
  }
  return text;
}

struct ScanCase {
  std::string_view line;
  std::string_view pieces;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class LineScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LineScanTest, FindsWhatTheInterpreterReads) {
  EXPECT_EQ(Describe(GetParam().line), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineScanTest,
    ::testing::Values(
        ScanCase{"", ""}, ScanCase{"    ", ""},
        ScanCase{"Установить 10, 20", "K«Установить» N«10» ,«,» N«20»"},
        ScanCase{"  установить10,20", "K«установить» N«10» ,«,» N«20»"},
        ScanCase{"Линия к 5, 6", "K«Линия» K«к» N«5» ,«,» N«6»"},
        ScanCase{"ЛИНИЯК5,6", "K«ЛИНИЯ» K«К» N«5» ,«,» N«6»"},
        ScanCase{"Линия 1, 2, 3, 4", "K«Линия» N«1» ,«,» N«2» ,«,» N«3» ,«,» N«4»"},
        ScanCase{"Окружность $1F, x1f, %101", "K«Окружность» N«$1F» ,«,» N«x1f» ,«,» N«%101»"},
        ScanCase{"Эллипс 0x1F, &17, -5, +7", "K«Эллипс» N«0x1F» ,«,» N«&17» ,«,» N«-5» ,«,» N«+7»"},
        ScanCase{"Закрасить 1,\t2, чёрный", "K«Закрасить» N«1» ,«,» N«2» ,«,» C«чёрный»"},
        ScanCase{"Цвет_рисования Красный", "K«Цвет_рисования» C«Красный»"},
        ScanCase{"  // комментарий, 1, 2", "/«// комментарий, 1, 2»"},
        // A comma right after the last argument goes with it.
        ScanCase{"Установить 1, 2,", "K«Установить» N«1» ,«,» N«2» ,«,»"},
        // Faults: from the first character the interpreter could not read.
        ScanCase{"круг 1, 2, 3", "!«круг 1, 2, 3»"},
        ScanCase{"\tЛиния 1,2,3,4", "!«\tЛиния 1,2,3,4»"},
        ScanCase{"/ комментарий", "!«/ комментарий»"},
        ScanCase{"Эллипсы 1, 2, 3, 4", "K«Эллипс» !«ы 1, 2, 3, 4»"},
        ScanCase{"Линия 1, 2, 3, 4 // note", "K«Линия» N«1» ,«,» N«2» ,«,» N«3» ,«,» !«4 // note»"},
        ScanCase{"Установить 1, 2 ", "K«Установить» N«1» ,«,» !«2 »"},
        ScanCase{"Установить 1, 2, 3", "K«Установить» N«1» ,«,» N«2» ,«,» !« 3»"},
        ScanCase{"Установить 1, 2, ", "K«Установить» N«1» ,«,» N«2» ,«,» !« »"},
        ScanCase{"Окружность 1.5, 2, 3", "K«Окружность» !«1.5, 2, 3»"},
        ScanCase{"Окружность 1, 2", "K«Окружность» N«1» ,«,» N«2» !«»"},
        ScanCase{"Установить", "K«Установить» !«»"}, ScanCase{"Линия к", "K«Линия» K«к» !«»"},
        ScanCase{"Линия K 5, 5", "K«Линия» !«K 5, 5»"},  // a Latin K
        ScanCase{"Цвет_закраски ЗЁЛЕНЫЙ", "K«Цвет_закраски» !«ЗЁЛЕНЫЙ»"},
        ScanCase{"Закрасить 1, , КРАСНЫЙ", "K«Закрасить» N«1» ,«,» !«, КРАСНЫЙ»"},
        // Letters whose capitals are shorter keep their places in the line as written.
        ScanCase{"Установить ıı, 2", "K«Установить» !«ıı, 2»"}));

// The scan's verdict is the pass's: a lone line draws exactly when the scan finds no fault.
void ExpectVerdictOfThePass(std::string_view line) {
  PassRunner runner;
  const bool draws = runner.Run({line}) == PassOutcome::Completed;
  EXPECT_EQ(ScanLine(line).fault == LineScan::kNoFault, draws) << '"' << line << '"';
}

TEST(LineScanVerdict, AgreesWithThePassOnEveryLineOfTheExamples) {
  const std::vector<std::string> lines = konturin::testing::ExampleLines();
  ASSERT_FALSE(lines.empty()) << "no example found in " << KONTURIN_EXAMPLES_DIR;
  for (const std::string& line : lines) ExpectVerdictOfThePass(line);
}

TEST(LineScanVerdict, AgreesWithThePassOnFaultyAndOddLines) {
  for (const std::string_view line : konturin::testing::kFaultyAndOddLines) {
    ExpectVerdictOfThePass(line);
  }
}

}  // namespace
}  // namespace konturin::script
