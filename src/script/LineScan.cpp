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

// Records the pieces of one line; every view it is given points into the upper-cased line,
// and `origin` maps its bytes back to the line as written.
class Recorder {
 public:
  Recorder(std::string_view upper, const std::vector<std::size_t>& origin, LineScan& scan)
      : upper_(upper), origin_(origin), scan_(scan) {}

  void Add(std::string_view piece, PieceKind kind) {
    if (piece.empty()) return;
    scan_.pieces.push_back({Begin(piece), End(piece), kind});
  }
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
    if (after < upper_.size()) Add(upper_.substr(after, 1), PieceKind::Comma);
  }
  void LeftOver(std::string_view rest) { FaultAt(rest); }

 private:
  std::size_t Offset(std::string_view piece) const {
    return static_cast<std::size_t>(piece.data() - upper_.data());
  }
  std::size_t Begin(std::string_view piece) const { return origin_[Offset(piece)]; }
  std::size_t End(std::string_view piece) const { return origin_[Offset(piece) + piece.size()]; }

  std::string_view upper_;
  const std::vector<std::size_t>& origin_;
  LineScan& scan_;
};

}  // namespace

LineScan ScanLine(std::string_view line) {
  LineScan scan;
  std::string upper;
  std::vector<std::size_t> origin;
  UTF8UpperCase(line, upper, origin);
  Recorder recorder(upper, origin, scan);

  const std::string_view Cmd = WithoutLeadingBlanks(upper);
  if (Cmd.empty()) return scan;
  const auto [command, Params] = MatchCommand(Cmd);
  if (command == nullptr) {
    recorder.FaultAt(Cmd);
    return scan;
  }
  if (command->handler == nullptr) {
    recorder.Add(Cmd, PieceKind::Comment);
    return scan;
  }
  recorder.Add(Cmd.substr(0, command->keyword.size()), PieceKind::Keyword);
  if (!command->second_word.empty()) {
    const char* second = Params.data() - command->second_word.size();
    recorder.Add({second, command->second_word.size()}, PieceKind::Keyword);
  }
  CommandArguments arguments;
  ReadArgumentsSeen(Params, command->arguments, 1.0, arguments, recorder);
  return scan;
}

}  // namespace konturin::script
