#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Canvas.h"
#include "raster/Color.h"

namespace konturin::bench {

// One command of a script as the canvas sees it once its line has been interpreted.
struct Operation {
  enum Kind { MoveTo, LineTo, Line, Circle, Ellipse, Rectangle, PenColor, FillColor, Fill, None };
  Kind kind = None;
  std::int32_t v[4] = {};
  raster::TGraphicsColor color = 0;
};

// A script of mixed commands as text, one command per line, and the same commands decoded.
struct MixedScript {
  std::string text;  // lines joined by "\n"
  std::vector<std::string_view> lines;
  std::vector<Operation> operations;  // one per line; comments and blank lines are None
};

// A script of `line_count` lines of every kind: all drawing commands with figures of 5 to 100
// pixels on the workload surface, colour changes, fills bounded by the rectangle drawn just
// before, comments and blank lines; keywords and colour words in mixed case, some numbers in
// hexadecimal. The same seed gives the same script.
MixedScript MakeMixedScript(int line_count, std::uint64_t seed);

// Draws the operations straight on the canvas, as the command handlers would after reading
// them: what a pass does without the interpreting.
void DrawOperations(const std::vector<Operation>& operations, raster::Canvas& canvas);

}  // namespace konturin::bench
