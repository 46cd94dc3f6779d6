#pragma once

#include <string_view>

#include "raster/Canvas.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"
#include "script/Language.h"

namespace konturin::script {

// The row of the command table that a line selects, and the argument text its readers get.
struct MatchedCommand {
  const Command* command = nullptr;  // null: no keyword matched
  std::string_view Params;
};

// `Cmd` is an upper-cased line without its leading blanks.
MatchedCommand MatchCommand(std::string_view Cmd);

enum class LineResult {
  Done,     // a command that worked, or a comment
  Failed,   // the command's arguments did not fit it; its message is in ErrorText
  Unknown,  // no keyword matched
};

// The arguments of a script line as it wrote them, before the zoom scales them: what a text
// about the picture quotes. False when the line is no command, or its arguments do not fit it.
bool ReadWrittenArguments(std::string_view line, CommandArguments& arguments);

// Finds the command of `Cmd` and runs it on the canvas.
LineResult InterpretCommand(std::string_view Cmd, raster::Canvas& TheCanvas, DrawingPass& pass);

}  // namespace konturin::script
