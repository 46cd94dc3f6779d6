#include "script/Dispatch.h"

#include <string_view>

#include "raster/Canvas.h"
#include "script/DrawingPass.h"
#include "script/Handlers.h"
#include "script/Token.h"

namespace konturin::script {
namespace {

struct Command {
  std::string_view CmdName;  // the keyword in upper case, as the line is compared
  Handler handler;           // null for the comment
};

constexpr std::string_view kLine = "ЛИНИЯ";
constexpr std::string_view kTo = "К";  // Cyrillic capital Ka

// Tried in this order; a line selects the first keyword it begins with.
constexpr Command kCommands[] = {
    {"УСТАНОВИТЬ", ParseMoveTo},
    {kLine, nullptr},  // resolved to ParseLineTo or ParseLine by what follows
    {"ОКРУЖНОСТЬ", ParseCircle},
    {"ЭЛЛИПС", ParseEllipse},
    {"ПРЯМОУГОЛЬНИК", ParseRectangle},
    {"ЦВЕТ_РИСОВАНИЯ", ParseSetColor},
    {"ЦВЕТ_ЗАКРАСКИ", ParseSetFillColor},
    {"ЗАКРАСИТЬ", ParseFill},
    {"//", nullptr},  // a comment
};

LineResult Run(Handler handler, std::string_view Params, raster::Canvas& TheCanvas,
               DrawingPass& Form) {
  return handler(Params, TheCanvas, Form) ? LineResult::Done : LineResult::Failed;
}

// "Линия" draws from the current point when the letter К follows it, blanks allowed between.
LineResult RunLineCommand(std::string_view rest, raster::Canvas& TheCanvas, DrawingPass& Form) {
  rest = WithoutLeadingBlanks(rest);
  if (rest.starts_with(kTo)) {
    rest.remove_prefix(kTo.size());
    return Run(ParseLineTo, rest, TheCanvas, Form);
  }
  return Run(ParseLine, rest, TheCanvas, Form);
}

}  // namespace

LineResult InterpretCommand(std::string_view Cmd, raster::Canvas& TheCanvas, DrawingPass& Form) {
  for (const Command& command : kCommands) {
    if (!Cmd.starts_with(command.CmdName)) continue;
    const std::string_view rest = Cmd.substr(command.CmdName.size());
    if (command.CmdName == kLine) return RunLineCommand(rest, TheCanvas, Form);
    if (command.handler == nullptr) return LineResult::Done;
    return Run(command.handler, rest, TheCanvas, Form);
  }
  return LineResult::Unknown;
}

}  // namespace konturin::script
