#pragma once

#include <string_view>
#include <vector>

#include "script/LineScan.h"

namespace konturin::script {

// What an editor shows of one line, in the editor's own (UTF-16) positions: the pieces the
// interpreter reads and where the wavy underline of a faulty line starts. Everything comes from
// the interpreter's scanner, so a line looks faulty exactly when a pass would stop on it.
struct ColouredSpan {
  int start;
  int length;
  PieceKind kind;
};

struct LineColouring {
  static constexpr int kNoUnderline = -1;

  std::vector<ColouredSpan> spans;  // in the order of the line, never overlapping
  // The underline runs from here to the line's end. When the line only lacks an argument, the
  // place where it is missing is the line's end, which has no character to underline; the mark
  // then starts at the last word, number or comma the interpreter read, the one the missing
  // argument should follow.
  int underline_start = kNoUnderline;
};

// `line` is UTF-8.
LineColouring ColourLine(std::string_view line);

}  // namespace konturin::script
