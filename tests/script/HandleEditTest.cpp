// Moving a handle, or a whole figure, rewrites exactly its numbers, as they were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/DragStep.h"
#include "script/HandleEdit.h"
#include "script/LineHandles.h"
#include "support/ScriptLines.h"

namespace konturin::script {
namespace {

constexpr int kWhole = -1;  // the whole figure rather than one handle
constexpr std::string_view kRefused = "<refused>";

std::optional<std::string> Move(std::string_view line, int handle, Step step) {
  return handle == kWhole ? MoveFigure(line, step)
                          : MoveHandle(line, static_cast<std::size_t>(handle), step);
}

struct MoveCase {
  std::string_view line;
  int handle;
  Step step;
  std::string_view moved;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.line << " #" << c.handle << " by " << c.step.dx << "," << c.step.dy;
}

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, RewritesOnlyTheMovedNumbers) {
  const MoveCase& c = GetParam();
  const std::optional<std::string> moved = Move(c.line, c.handle, c.step);
  EXPECT_EQ(moved.value_or(std::string(kRefused)), c.moved);
  if (!moved) return;
  // The pass reads what the move wrote.
  CommandArguments arguments;
  EXPECT_TRUE(ReadWrittenArguments(*moved, arguments)) << *moved;
}

INSTANTIATE_TEST_SUITE_P(
    Points, MoveTable,
    ::testing::Values(MoveCase{"Установить 10, 20", 0, {5, -30}, "Установить 15, -10"},
                      // Case, blanks, tabs and a trailing comma stay as they were.
                      MoveCase{"  уСтАнОвИтЬ   10,\t 20,", 0, {1, 1}, "  уСтАнОвИтЬ   11,\t 21,"},
                      MoveCase{"Установить10,20", 0, {-10, 0}, "Установить0,20"},
                      MoveCase{"ЛИНИЯ   к 1, 2", 0, {10, 20}, "ЛИНИЯ   к 11, 22"},
                      MoveCase{"Линия 1, 2, 3, 4", 1, {10, 20}, "Линия 1, 2, 13, 24"},
                      MoveCase{"Линия 1, 2, 3, 4", kWhole, {-1, -2}, "Линия 0, 0, 2, 2"},
                      MoveCase{
                          "Закрасить 100, 100, черный", 0, {7, 8}, "Закрасить 107, 108, черный"},
                      // An unmoved number keeps its spelling, however odd.
                      MoveCase{"Установить -0, 007", 0, {0, 1}, "Установить -0, 008"}));

INSTANTIATE_TEST_SUITE_P(
    Boxes, MoveTable,
    ::testing::Values(
        MoveCase{"Прямоугольник 10, 20, 30, 40", 0, {1, 2}, "Прямоугольник 11, 22, 30, 40"},
        MoveCase{"Прямоугольник 10, 20, 30, 40", 1, {1, 2}, "Прямоугольник 10, 22, 31, 40"},
        MoveCase{"Прямоугольник 10, 20, 30, 40", 2, {1, 2}, "Прямоугольник 10, 20, 31, 42"},
        MoveCase{"Прямоугольник 10, 20, 30, 40", 3, {1, 2}, "Прямоугольник 11, 20, 30, 42"},
        MoveCase{"Эллипс 10, 20, 30, 40", kWhole, {-20, -20}, "Эллипс -10, 0, 10, 20"},
        MoveCase{"Эллипс 10, 20, 30, 40", 4, {1, 1}, std::string_view(kRefused)}));

INSTANTIATE_TEST_SUITE_P(
    Circles, MoveTable,
    ::testing::Values(
        MoveCase{"Окружность 100, 100, 50", 0, {10, -10}, "Окружность 110, 90, 50"},
        MoveCase{"Окружность 100, 100, 50", kWhole, {10, -10}, "Окружность 110, 90, 50"},
        // The radius point (150, 100) moved to (160, 100), then to (150, 130): hypot 58.3.
        MoveCase{"Окружность 100, 100, 50", 1, {10, 0}, "Окружность 100, 100, 60"},
        MoveCase{"Окружность 100, 100, 50", 1, {0, 30}, "Окружность 100, 100, 58"},
        MoveCase{"Окружность 0, 0, 3", 1, {0, 4}, "Окружность 0, 0, 5"},
        MoveCase{"Окружность 0, 0, -3", 1, {0, 4}, "Окружность 0, 0, -5"},
        MoveCase{"Окружность 0, 0, 3", 1, {-3, 0}, "Окружность 0, 0, 0"},
        MoveCase{"Окружность 0, 0, $A", 1, {5, 0}, "Окружность 0, 0, $F"}));

INSTANTIATE_TEST_SUITE_P(
    Bases, MoveTable,
    ::testing::Values(
        MoveCase{"Установить $1F, x1f", 0, {1, 1}, "Установить $20, x20"},
        MoveCase{"Установить 0x1f, 0XAB", 0, {1, 1}, "Установить 0x20, 0XAC"},
        MoveCase{"Установить %101, &17", 0, {1, 1}, "Установить %110, &20"},
        // Padding zeros keep the width while the digits fit it.
        MoveCase{"Установить $00FF, 007", 0, {1, 995}, "Установить $0100, 1002"},
        MoveCase{"Установить +5, -5", 0, {1, 20}, "Установить +6, 15"},
        // Negative values keep their base with a sign...
        MoveCase{"Установить $10, %1", 0, {-20, -3}, "Установить -$4, -%10"},
        MoveCase{"Установить -$10, +%1", 0, {20, -3}, "Установить $4, -%10"},
        // ...unless the number spelt a bit pattern past the signed range: then it stays one.
        MoveCase{"Установить $FFFFFFFF, $FFFFFFFE", 0, {1, -1}, "Установить $0, $FFFFFFFD"},
        MoveCase{"Установить -$FFFFFFFF, 0", 0, {1, 0}, "Установить -$FFFFFFFE, 0"}));

INSTANTIATE_TEST_SUITE_P(
    Limits, MoveTable,
    ::testing::Values(
        MoveCase{
            "Установить 2147483646, -2147483647", 0, {1, -1}, "Установить 2147483647, -2147483648"},
        MoveCase{"Установить 2147483647, 0", 0, {1, 0}, std::string_view(kRefused)},
        MoveCase{"Установить 0, -2147483648", 0, {0, -1}, std::string_view(kRefused)},
        // One number out of range refuses the whole move: nothing half-moved.
        MoveCase{"Линия 0, 0, 2147483647, 0", kWhole, {1, 0}, std::string_view(kRefused)},
        MoveCase{"Установить $7FFFFFFF, 0", 0, {1, 0}, std::string_view(kRefused)},
        MoveCase{"Установить $80000000, 0", 0, {1, 0}, "Установить $80000001, 0"},
        MoveCase{"Окружность 0, 0, 2147483647", 1, {1, 0}, std::string_view(kRefused)},
        MoveCase{"Окружность 0, 0, 1", 1, {0, 2147483647}, "Окружность 0, 0, 2147483647"},
        MoveCase{"Установить 0, 0", 0, {std::int64_t{1} << 62, 0}, std::string_view(kRefused)},
        // Lines without handles do not move.
        MoveCase{"Установить 1, 2, 3", kWhole, {1, 1}, std::string_view(kRefused)},
        MoveCase{"Цвет_рисования КРАСНЫЙ", kWhole, {1, 1}, std::string_view(kRefused)},
        MoveCase{"// Установить 1, 2", kWhole, {1, 1}, std::string_view(kRefused)}));

// A number's token may hold 255 bytes at most, tabs included: padding keeps the length it had,
// and a number that outgrows the token is written in decimal, or the move is refused.
TEST(HandleEdit, ATokenAtItsLimitFallsBackToDecimal) {
  const std::string tabs(240, '\t');
  const std::string padded = "Установить " + tabs + "%00000000000001, 0";
  EXPECT_EQ(MoveHandle(padded, 0, {1, 0}), "Установить " + tabs + "%00000000000010, 0");
  const std::string tight = "Установить " + tabs + "%11111111111111, 0";
  EXPECT_EQ(MoveHandle(tight, 0, {1, 0}), "Установить " + tabs + "16384, 0");
  const std::string decimal = "Установить " + std::string(246, '\t') + "999999999, 0";
  EXPECT_EQ(MoveHandle(decimal, 0, {1, 0}), std::nullopt);
}

// The move is in script units: the zoom decides how far the pointer travels for one unit and
// where a handle is drawn, not what a step does.
TEST(HandleEdit, AStepIsTheSameAtEveryZoom) {
  const std::string_view line = "Окружность 10, 20, 5";
  const LineHandles handles = ReadLineHandles(line);
  for (const int zoom : {1, 3, 10}) {
    const SurfaceSpot centre = HandleOnSurface(handles, handles.handles[0], zoom);
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    // Three units right and two down, the pointer a little off the exact pixels.
    const Step step = PointerStep(x, y, x + 3 * zoom + zoom / 3, y + 2 * zoom - zoom / 3, zoom);
    EXPECT_EQ(MoveHandle(line, 0, step), "Окружность 13, 22, 5") << zoom;
    EXPECT_EQ(MoveHandle(line, 1, step), "Окружность 10, 20, 8") << zoom;
  }
}

TEST(HandleEdit, WithTheGridTheDraggedPointLandsOnWholeTens) {
  const std::string_view box = "Прямоугольник 13, -7, 40, 40";
  const LineHandles handles = ReadLineHandles(box);
  EXPECT_EQ(MoveHandle(box, 0, SnappedStep(handles.handles[0], {0, 0})),
            "Прямоугольник 10, -10, 40, 40");
  EXPECT_EQ(MoveHandle(box, 0, SnappedStep(handles.handles[0], {3, -9})),
            "Прямоугольник 20, -20, 40, 40");
  EXPECT_EQ(MoveFigure(box, SnappedStep(handles.handles[0], {-20, 2})),
            "Прямоугольник -10, 0, 17, 47");
}

// The numbers a move should leave: each point handle's two numbers moved by the step.
std::vector<std::int64_t> Expected(const LineHandles& handles, std::size_t moved, Step step) {
  std::vector<std::int64_t> values;
  for (const WrittenNumber& number : handles.numbers) values.push_back(number.value);
  for (std::size_t h = 0; h < handles.handles.size(); ++h) {
    const Handle& handle = handles.handles[h];
    if (handle.kind != HandleKind::Point || (moved != h && moved != handles.handles.size())) {
      continue;
    }
    values[handle.x_number] = handles.numbers[handle.x_number].value + step.dx;
    values[handle.y_number] = handles.numbers[handle.y_number].value + step.dy;
  }
  return values;
}

// The line with its numbers cut out: what a move must keep byte for byte.
std::string Frame(std::string_view line, const LineHandles& handles) {
  std::string frame;
  std::size_t at = 0;
  for (const WrittenNumber& number : handles.numbers) {
    frame.append(line.substr(at, number.begin - at)) += "#";
    at = number.end;
  }
  return frame.append(line.substr(at));
}

// A move never makes a line faulty: every line of the gallery, each handle and the whole
// figure, moved by steps small and huge, reads back through the pass's readers with the
// intended numbers and everything else unchanged, or is refused because a number would leave
// the range.
TEST(HandleEdit, EveryMovedGalleryLineReadsBack) {
  const Step steps[] = {{1, 0}, {-7, 13}, {-1000, 1000}, {2147483647, 0}, {0, -2147483648LL}};
  int moved = 0;
  for (const std::string& line : konturin::testing::ExampleLines()) {
    const LineHandles handles = ReadLineHandles(line);
    for (std::size_t h = 0; h <= handles.handles.size() && !handles.handles.empty(); ++h) {
      const bool whole = h == handles.handles.size();
      const bool radius = !whole && handles.handles[h].kind == HandleKind::Radius;
      for (const Step step : steps) {
        const auto text = whole ? MoveFigure(line, step) : MoveHandle(line, h, step);
        const std::vector<std::int64_t> expected = Expected(handles, h, step);
        const bool in_range = std::all_of(expected.begin(), expected.end(), [](std::int64_t v) {
          return v >= -2147483648LL && v <= 2147483647;
        });
        if (!radius) {
          ASSERT_EQ(text.has_value(), in_range) << line;
        }
        if (!text) continue;
        ++moved;
        CommandArguments read;
        ASSERT_TRUE(ReadWrittenArguments(*text, read)) << *text;
        const LineHandles after = ReadLineHandles(*text);
        ASSERT_EQ(after.layout, handles.layout) << *text;
        EXPECT_EQ(Frame(*text, after), Frame(line, handles)) << *text;
        for (std::size_t n = 0; n < expected.size(); ++n) {
          if (radius && static_cast<int>(n) == handles.handles[h].x_number) continue;
          EXPECT_EQ(after.numbers[n].value, expected[n]) << *text;
        }
      }
    }
  }
  EXPECT_GT(moved, 100);
}

}  // namespace
}  // namespace konturin::script
