// The script's commands: one row each, and the handler that carries it out. Adding a command is
// a row and a handler here.
#include <span>

#include "raster/Canvas.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"
#include "script/Language.h"

namespace konturin::script {
namespace {

using raster::BrushStyle;
using raster::Canvas;

void ParseMoveTo(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.MoveTo(n[0], n[1]);
}

void ParseLineTo(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.LineTo(n[0], n[1]);
}

void ParseLine(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.Line(n[0], n[1], n[2], n[3]);
}

// Outlines only: a hollow brush leaves whatever lies inside the figure as it was.
void ParseCircle(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.EllipseC(n[0], n[1], n[2], n[2]);
}

void ParseEllipse(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.Ellipse(n[0], n[1], n[2], n[3]);
}

void ParseRectangle(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.Rectangle(n[0], n[1], n[2], n[3]);
}

void ParseSetColor(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  TheCanvas.SetPenColor(arguments.color);
}

// The colour waits in the pass until a fill uses it: the brush itself changes only then.
void ParseSetFillColor(const CommandArguments& arguments, Canvas& /*TheCanvas*/,
                       DrawingPass& pass) {
  pass.FillColor = arguments.color;
}

void ParseFill(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& pass) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushColor(pass.FillColor);
  TheCanvas.FloodFill(n[0], n[1], arguments.color);
}

constexpr ArgumentKind I = ArgumentKind::Integer;
constexpr ArgumentKind C = ArgumentKind::Color;

constexpr ArgumentKind kPoint[] = {I, I};
constexpr ArgumentKind kTwoPoints[] = {I, I, I, I};
constexpr ArgumentKind kCircle[] = {I, I, I};
constexpr ArgumentKind kColor[] = {C};
constexpr ArgumentKind kFill[] = {I, I, C};  // the seed, then the colour of the border

constexpr Command kCommands[] = {
    {"УСТАНОВИТЬ", "", "Установить", kPoint, ParseMoveTo, HandleLayout::Point},
    {"ЛИНИЯ", "К", "Линия к", kPoint, ParseLineTo, HandleLayout::Point},
    {"ЛИНИЯ", "", "Линия", kTwoPoints, ParseLine, HandleLayout::Segment},
    {"ОКРУЖНОСТЬ", "", "Окружность", kCircle, ParseCircle, HandleLayout::Circle},
    {"ЭЛЛИПС", "", "Эллипс", kTwoPoints, ParseEllipse, HandleLayout::Ellipse},
    {"ПРЯМОУГОЛЬНИК", "", "Прямоугольник", kTwoPoints, ParseRectangle, HandleLayout::Rectangle},
    {"ЦВЕТ_РИСОВАНИЯ", "", "Цвет_рисования", kColor, ParseSetColor},
    {"ЦВЕТ_ЗАКРАСКИ", "", "Цвет_закраски", kColor, ParseSetFillColor},
    {"ЗАКРАСИТЬ", "", "Закрасить", kFill, ParseFill, HandleLayout::Seed},
    {"//", "", "", {}, nullptr},
};

// Every row's arguments must fit what the readers fill in.
constexpr bool ArgumentsFit() {
  for (const Command& command : kCommands) {
    int integers = 0;
    int colors = 0;
    for (const ArgumentKind kind : command.arguments) (kind == I ? integers : colors) += 1;
    if (integers > kMaxIntegerArguments || colors > 1) return false;
  }
  return true;
}
static_assert(ArgumentsFit());

// The handles of a row's layout read its numbers by position: it must have that many.
constexpr int IntegersOf(HandleLayout layout) {
  switch (layout) {
    case HandleLayout::None:
      return 0;
    case HandleLayout::Point:
    case HandleLayout::Seed:
      return 2;
    case HandleLayout::Circle:
      return 3;
    case HandleLayout::Segment:
    case HandleLayout::Ellipse:
    case HandleLayout::Rectangle:
      return 4;
  }
  return -1;
}

constexpr bool LayoutsFit() {
  for (const Command& command : kCommands) {
    int integers = 0;
    for (const ArgumentKind kind : command.arguments) integers += kind == I ? 1 : 0;
    if (integers != IntegersOf(command.layout) && command.layout != HandleLayout::None) {
      return false;
    }
  }
  return true;
}
static_assert(LayoutsFit());

}  // namespace

std::span<const Command> Commands() { return kCommands; }

}  // namespace konturin::script
