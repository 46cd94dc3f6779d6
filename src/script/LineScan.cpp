/*
 * Splits one line into coloured pieces and a fault position by running the same matching and
 * argument readers that interpret it. ScanLine records the command words itself, then hands a
 * Recorder to the readers, which report each argument to it. Everything is found in an upper-cased
 * copy and stored as offsets into the line as written, so the views must point into that copy.
 */
#include "script/LineScan.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::script {
namespace {

// Records the pieces of one line; every view it is given points into the upper-cased line.
class Recorder {
 public:
  Recorder(const UpperCasedLine& line, LineScan& scan) : line_(line), scan_(scan) {}

  void Add(std::string_view piece, PieceKind kind) {
    if (piece.empty()) return;
    scan_.pieces.push_back({Begin(piece), End(piece), kind});
  }
  // Unlike Add, this accepts an empty piece: a missing argument at the end has no characters, yet
  // its position is the fault.
  void FaultAt(std::string_view piece) { scan_.fault = Begin(piece); }

  // What the argument readers report.
  void Token(ArgumentKind kind, std::string_view token, bool valid) {
    if (!valid) {
      FaultAt(token);
      return;
    }
    // A number may follow tabs; they are part of its token but not of the number.
    const std::size_t start = token.find_first_not_of('\t');
    Add(token.substr(start),
        kind == ArgumentKind::Color ? PieceKind::ColorWord : PieceKind::Number);
    const std::size_t after = Offset(token) + token.size();
    // The byte after an accepted token is the comma that ended it; a token that reaches the end of
    // the text has none.
    if (after < line_.Text().size()) Add(line_.Text().substr(after, 1), PieceKind::Comma);
  }
  void LeftOver(std::string_view rest) { FaultAt(rest); }

 private:
  std::size_t Offset(std::string_view piece) const { return line_.OffsetOf(piece); }
  std::size_t Begin(std::string_view piece) const { return line_.WrittenBegin(piece); }
  std::size_t End(std::string_view piece) const { return line_.WrittenEnd(piece); }

  const UpperCasedLine& line_;
  LineScan& scan_;
};

}  // namespace

LineScan ScanLine(std::string_view line) {
  LineScan scan;
  const UpperCasedLine upper(line);
  Recorder recorder(upper, scan);

  const std::string_view Cmd = WithoutLeadingBlanks(upper.Text());
  if (Cmd.empty()) return scan;
  const auto [command, Params] = MatchCommand(Cmd);
  if (command == nullptr) {
    // Leading blanks are already cut off, so the fault falls on the first character of the unknown
    // word.
    recorder.FaultAt(Cmd);
    return scan;
  }
  if (command->handler == nullptr) {
    recorder.Add(Cmd, PieceKind::Comment);
    return scan;
  }
  recorder.Add(Cmd.substr(0, command->keyword.size()), PieceKind::Keyword);
  if (!command->second_word.empty()) {
    // Blanks may stand between the two words, so the keyword's length does not tell where the
    // second begins. Params starts right after it, and stepping back by its size finds it.
    const char* second = Params.data() - command->second_word.size();
    recorder.Add({second, command->second_word.size()}, PieceKind::Keyword);
  }
  CommandArguments arguments;
  // The result is not needed here, since the recorder hears of failures through Token and
  // LeftOver. Pieces accepted before a fault stay in the scan.
  ReadArgumentsSeen(Params, command->arguments, 1.0, arguments, recorder);
  return scan;
}

}  // namespace konturin::script
