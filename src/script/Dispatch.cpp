/*
 * Carries out one script line: MatchCommand finds the table row and the text after its keyword,
 * ReadArguments turns that text into numbers and a colour, and the row's handler acts on them.
 * InterpretCommand needs a line already in upper case without leading blanks; ReadWrittenArguments
 * prepares its own and calls no handler.
 */
#include "script/Dispatch.h"

#include <string>
#include <string_view>

#include "raster/Canvas.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"
#include "script/Language.h"
#include "script/Messages.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::script {

MatchedCommand MatchCommand(std::string_view Cmd) {
  for (const Command& command : Commands()) {
    const std::string_view CmdName = command.keyword;
    // The first row that fits wins, so "ЛИНИЯ К" must stand before plain "ЛИНИЯ" in the table.
    if (!Cmd.starts_with(CmdName)) continue;
    std::string_view Params = Cmd.substr(CmdName.size());
    if (!command.second_word.empty()) {
      // Blanks may stand between the two words, and only blanks.
      const std::string_view rest = WithoutLeadingBlanks(Params);
      if (!rest.starts_with(command.second_word)) continue;
      Params = rest.substr(command.second_word.size());
    }
    return {&command, Params};
  }
  return {};
}

bool ReadWrittenArguments(std::string_view line, CommandArguments& arguments) {
  // Params is a view into this string, which must outlive the reading.
  const std::string upper = UTF8UpperCase(line);
  const auto [command, Params] = MatchCommand(WithoutLeadingBlanks(upper));
  if (command == nullptr || command->handler == nullptr) return false;
  return ReadArguments(Params, command->arguments, 1.0, arguments);
}

LineResult InterpretCommand(std::string_view Cmd, raster::Canvas& TheCanvas, DrawingPass& pass) {
  const auto [command, Params] = MatchCommand(Cmd);
  if (command == nullptr) return LineResult::Unknown;
  if (command->handler == nullptr) return LineResult::Done;  // a comment
  CommandArguments arguments;
  // The handler runs only after a complete reading, so a failed line leaves the canvas untouched.
  if (!ReadArguments(Params, command->arguments, pass.Scale, arguments)) {
    pass.ErrorText = kCommandFault;
    pass.ErrorText += command->name;
    return LineResult::Failed;
  }
  command->handler(arguments, TheCanvas, pass);
  return LineResult::Done;
}

}  // namespace konturin::script
