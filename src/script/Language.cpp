/*
 * Holds the two constant tables that define the script's words: command rows, which tie upper-case
 * words to argument kinds and a handler, and colour words with their values. Commands() and
 * ColorWords() lend views of these static arrays, so the views stay valid for the whole run. A
 * compile-time check holds the command rows to what the argument readers can store.
 */
#include "script/Language.h"

#include <span>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Handlers.h"

namespace konturin::script {
namespace {

constexpr ArgumentKind I = ArgumentKind::Integer;
constexpr ArgumentKind C = ArgumentKind::Color;

constexpr ArgumentKind kPoint[] = {I, I};
constexpr ArgumentKind kTwoPoints[] = {I, I, I, I};
constexpr ArgumentKind kCircle[] = {I, I, I};
constexpr ArgumentKind kColor[] = {C};
constexpr ArgumentKind kFill[] = {I, I, C};  // the seed, then the colour of the border

// Both ЛИНИЯ rows share a keyword, so the one that asks for К must stand first: the plain row
// would otherwise take its lines and expect four numbers instead of two.
constexpr Command kCommands[] = {
    {"УСТАНОВИТЬ", "", "Установить", kPoint, ParseMoveTo},
    {"ЛИНИЯ", "К", "Линия к", kPoint, ParseLineTo},
    {"ЛИНИЯ", "", "Линия", kTwoPoints, ParseLine},
    {"ОКРУЖНОСТЬ", "", "Окружность", kCircle, ParseCircle},
    {"ЭЛЛИПС", "", "Эллипс", kTwoPoints, ParseEllipse},
    {"ПРЯМОУГОЛЬНИК", "", "Прямоугольник", kTwoPoints, ParseRectangle},
    {"ЦВЕТ_РИСОВАНИЯ", "", "Цвет_рисования", kColor, ParseSetColor},
    {"ЦВЕТ_ЗАКРАСКИ", "", "Цвет_закраски", kColor, ParseSetFillColor},
    {"ЗАКРАСИТЬ", "", "Закрасить", kFill, ParseFill},
    {"//", "", "", {}, nullptr},
};

// Every row's arguments must fit what the readers fill in.
constexpr bool ArgumentsFit() {
  for (const Command& command : kCommands) {
    int integers = 0;
    int colors = 0;
    for (const ArgumentKind kind : command.arguments) (kind == I ? integers : colors) += 1;
    // CommandArguments carries a single colour, so a second one in a row would have no place.
    if (integers > kMaxIntegerArguments || colors > 1) return false;
  }
  return true;
}
static_assert(ArgumentsFit());

constexpr ColorWord kColorWords[] = {
    {"ЧЕРНЫЙ", raster::clBlack},  {"ЧЁРНЫЙ", raster::clBlack},      {"КРАСНЫЙ", raster::clRed},
    {"ЗЕЛЕНЫЙ", raster::clGreen}, {"ЖЕЛТЫЙ", raster::clYellow},     {"ЖЁЛТЫЙ", raster::clYellow},
    {"СИНИЙ", raster::clBlue},    {"МАЛИНОВЫЙ", raster::clFuchsia}, {"РОЗОВЫЙ", raster::clFuchsia},
    {"ГОЛУБОЙ", raster::clAqua},  {"БЕЛЫЙ", raster::clWhite},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

std::span<const ColorWord> ColorWords() { return kColorWords; }

}  // namespace konturin::script
