#pragma once

#include <string_view>

#include "raster/Canvas.h"
#include "script/DrawingPass.h"

namespace konturin::script {

enum class LineResult {
  Done,     // a command that worked, or a comment
  Failed,   // the handler rejected its arguments and left its message in ErrorText
  Unknown,  // no keyword matched
};

// Finds the command of an upper-cased line without leading blanks and runs its handler.
LineResult InterpretCommand(std::string_view Cmd, raster::Canvas& TheCanvas, DrawingPass& Form);

}  // namespace konturin::script
