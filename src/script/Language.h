#pragma once

#include <span>
#include <string_view>

#include "raster/Canvas.h"
#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"

namespace konturin::script {

// The script language's words, defined here once: the interpreter matches lines against them,
// and every front end that explains, colours or completes scripts reads them from here, so
// nothing can accept or offer a word the interpreter does not.

// A command handler: carries out its command with the arguments its row has read and checked,
// so it cannot fail.
using Handler = void (*)(const CommandArguments& arguments, raster::Canvas& TheCanvas,
                         DrawingPass& pass);

// What a command's numbers place on the surface, for the front ends that let a learner drag
// them (script/LineHandles.h).
enum class HandleLayout : char {
  None,       // no numbers, or none that stand for a point
  Point,      // X, Y: the point
  Segment,    // X1, Y1, X2, Y2: both ends
  Circle,     // X, Y, R: the centre and the radius
  Ellipse,    // X1, Y1, X2, Y2: the opposite corners of the box
  Rectangle,  // X1, Y1, X2, Y2: the opposite corners
  Seed,       // X, Y, then the border's colour: the fill's seed
};

// A command: the row of the table that a line selects by its first words.
struct Command {
  // Upper case, as lines are compared after upper-casing: "ЛИНИЯ".
  std::string_view keyword;
  // A letter that must come next, after any blanks, for this row to match ("К" selects
  // "Линия к"); empty for the other rows.
  std::string_view second_word;
  // The command as its message spells it: "Ошибка в команде Линия к".
  std::string_view name;
  // What the readers take from the argument text, in order; nothing may be left after them.
  std::span<const ArgumentKind> arguments;
  // Null for the comment, whose rest is not read at all.
  Handler handler;
  HandleLayout layout = HandleLayout::None;
};

// In the order lines are matched (script/Commands.cpp): a line selects the first row it begins
// with, so a row whose words begin with another row's words comes before it.
std::span<const Command> Commands();

struct ColorWord {
  std::string_view word;  // upper case; Е and Ё are different letters
  raster::TGraphicsColor color;
};

// In the order tokens are compared (script/ColorWords.cpp); some colours have several words.
std::span<const ColorWord> ColorWords();

}  // namespace konturin::script
