// A line's handles: the points its numbers define, and which numbers each one moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/LineHandles.h"
#include "support/ScriptLines.h"

namespace konturin::script {
namespace {

// The handles as "x,y:numbers" with the numbers' text, "r" before a radius handle.
std::string Describe(std::string_view line, const LineHandles& handles) {
  std::string text;
  for (const Handle& h : handles.handles) {
    if (!text.empty()) text += " ";
    if (h.kind == HandleKind::Radius) text += "r";
    text += std::to_string(h.x) + "," + std::to_string(h.y) + ":";
    for (const int n : {h.x_number, h.y_number}) {
      if (n == kNoNumber) continue;
      const WrittenNumber& number = handles.numbers[n];
      text += "[" + std::string(line.substr(number.begin, number.end - number.begin)) + "]";
    }
  }
  return text;
}

struct HandleCase {
  std::string_view line;
  std::string_view handles;
};

void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.line; }

class LineHandlesTable : public ::testing::TestWithParam<HandleCase> {};

TEST_P(LineHandlesTable, PlacesEachHandleOnItsNumbers) {
  const HandleCase& c = GetParam();
  EXPECT_EQ(Describe(c.line, ReadLineHandles(c.line)), c.handles);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LineHandlesTable,
    ::testing::Values(
        HandleCase{"Установить 10, 20", "10,20:[10][20]"},
        HandleCase{"  линия к\t5,$1f", "5,31:[5][$1f]"},
        HandleCase{"Линия 1, 2, 3, 4", "1,2:[1][2] 3,4:[3][4]"},
        HandleCase{"Окружность 100, 100, 50", "100,100:[100][100] r150,100:[50]"},
        // A negative radius draws the circle of its absolute value: the handle stays right.
        HandleCase{"Окружность 100, 100, -50", "100,100:[100][100] r150,100:[-50]"},
        HandleCase{"Окружность 2147483647, 0, -2147483648",
                   "2147483647,0:[2147483647][0] r4294967295,0:[-2147483648]"},
        HandleCase{"Прямоугольник 10, 20, 30, 40",
                   "10,20:[10][20] 30,20:[30][20] 30,40:[30][40] 10,40:[10][40]"},
        HandleCase{"ЭЛЛИПС 30,40,10,20,",
                   "30,40:[30][40] 10,40:[10][40] 10,20:[10][20] 30,20:[30][20]"},
        HandleCase{"Закрасить 100, 100, ЧЕРНЫЙ", "100,100:[100][100]"},
        HandleCase{"Установить $FFFFFFFF, -$FFFFFFFF", "-1,1:[$FFFFFFFF][-$FFFFFFFF]"},
        // Faulty lines, comments, colours and blank lines have none.
        HandleCase{"Установить 10, 20, 30", ""}, HandleCase{"Линия 1, 2, 3, 4 // конец", ""},
        HandleCase{"Окружность 100, 100", ""}, HandleCase{"// Установить 10, 20", ""},
        HandleCase{"Цвет_рисования КРАСНЫЙ", ""}, HandleCase{"Закрасить 1, 2, ОРАНЖЕВЫЙ", ""},
        HandleCase{"", ""}, HandleCase{"\tУстановить 1, 2", ""}));

// The numbers' places come from the readers: every line of the gallery and of the faulty lines'
// collection has handles exactly when its numbers read back from those places.
TEST(LineHandles, NumbersStandWhereTheReaderReadThem) {
  std::vector<std::string> lines = konturin::testing::ExampleLines();
  for (const std::string_view line : konturin::testing::kFaultyAndOddLines)
    lines.emplace_back(line);
  for (const std::string& line : lines) {
    const LineHandles handles = ReadLineHandles(line);
    for (const WrittenNumber& number : handles.numbers) {
      std::int32_t value = 0;
      ASSERT_TRUE(ReadInt(line.substr(number.token, number.end - number.token), value)) << line;
      EXPECT_EQ(value, number.value) << line;
    }
  }
}

TEST(LineHandles, SpotsAreWhereThePassDrawsThemAtTheZoom) {
  const LineHandles circle = ReadLineHandles("Окружность 10, 20, -5");
  EXPECT_EQ(HandleOnSurface(circle, circle.handles[0], 3), (SurfaceSpot{30, 60}));
  EXPECT_EQ(HandleOnSurface(circle, circle.handles[1], 3), (SurfaceSpot{45, 60}));
  // The pass wraps a scaled value around: so does its handle.
  const LineHandles far = ReadLineHandles("Установить 1000000000, 0");
  EXPECT_EQ(HandleOnSurface(far, far.handles[0], 3).x, 3000000000 - 4294967296);
}

TEST(LineHandles, ThePixelFindsTheNearestSquare) {
  const LineHandles box = ReadLineHandles("Прямоугольник 10, 10, 12, 30");
  // At zoom 3 the corners (30, 30) and (36, 30) are 6 pixels apart; their squares overlap.
  EXPECT_EQ(HandleAt(box, 31, 30, 3), 0);
  EXPECT_EQ(HandleAt(box, 34, 31, 3), 1);
  EXPECT_EQ(HandleAt(box, 36 + kHandleSide / 2, 90, 3), 2);
  EXPECT_EQ(HandleAt(box, 36 + kHandleSide / 2 + 1, 90, 3), -1);
  EXPECT_EQ(HandleAt(ReadLineHandles("// 1, 2"), 1, 2, 1), -1);
}

}  // namespace
}  // namespace konturin::script
