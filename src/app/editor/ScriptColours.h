#pragma once

#include <QColor>

#include "script/LineScan.h"

class QPalette;

namespace konturin::app {

// The colours of the script editor's pieces and of its fault marks. Text is only ever given a
// colour, never a weight or a slant, so colouring cannot move a single character.
struct ScriptColours {
  QColor keyword;
  QColor color_word;
  QColor number;
  QColor comma;
  QColor comment;
  QColor fault;  // the wavy underline of a line the interpreter rejects
  QColor fault_line;  // the background of the line the drawing stopped at

  const QColor& Of(script::PieceKind kind) const;
};

// A set for light and one for dark backgrounds, chosen by the lightness of the palette's Base,
// the editor's background.
const ScriptColours& ScriptColoursFor(const QPalette& palette);

}  // namespace konturin::app
