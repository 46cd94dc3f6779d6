#include "script/DrawingPass.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "raster/Canvas.h"
#include "raster/Color.h"
#include "script/Dispatch.h"
#include "script/LineSource.h"
#include "script/Messages.h"
#include "script/QuotedText.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::script {
namespace {

constexpr int kPenWidth = 3;
// How often a pass that may be abandoned looks whether it is: rarely enough to cost nothing.
constexpr int kLinesBetweenLooks = 256;

// Remembers the faulty line and completes its message with the one-based line number.
PassOutcome RecordFault(DrawingPass& pass, std::int32_t Ln) {
  pass.ErrorLineNum = Ln;
  char number[16];
  const auto end = std::to_chars(number, number + sizeof number, std::int64_t{Ln} + 1).ptr;
  pass.ErrorText += kLineNumberOpen;
  pass.ErrorText.append(number, end);
  pass.ErrorText += kLineNumberClose;
  return PassOutcome::Faulted;
}

}  // namespace

PassOutcome DrawingPass::DrawOnCanvas(raster::Canvas& TheCanvas, LineSource& lines,
                                      const std::atomic<bool>* abandon) {
  // The pen is reset before the guard: a canvas that cannot take a pen has nothing to draw with,
  // and there is no line yet to blame.
  TheCanvas.SetPenWidth(kPenWidth);
  TheCanvas.SetPenColor(raster::clBlack);
  return DrawLinesFrom(TheCanvas, lines, 0, abandon);
}

PassOutcome DrawingPass::DrawLinesFrom(raster::Canvas& TheCanvas, LineSource& lines,
                                       std::int32_t first, const std::atomic<bool>* abandon) {
  std::int32_t Ln = first;
  try {
    const int count = lines.Count();
    for (; Ln < count; ++Ln) {
      // A remembered fault stops every pass silently until it is cleared.
      if (Ln == ErrorLineNum) return PassOutcome::StoppedAtRemembered;
      if (abandon != nullptr && Ln % kLinesBetweenLooks == 0 &&
          abandon->load(std::memory_order_relaxed)) {
        return PassOutcome::Abandoned;
      }
      UTF8UpperCase(lines.Line(Ln), cmd_);
      const std::string_view Cmd = WithoutLeadingBlanks(cmd_);
      if (Cmd.empty()) continue;
      if (NamesWriters) TheCanvas.SetWriter(static_cast<std::uint32_t>(Ln) + 1);
      switch (InterpretCommand(Cmd, TheCanvas, *this)) {
        case LineResult::Done:
          continue;
        case LineResult::Unknown:
          // The line as every front end shows it: cut when it is long, its control characters
          // escaped, so that no message box, terminal or table receives it raw.
          ErrorText = kUnknownCommand;
          AppendQuoted(Cmd, kQuotedLineCharacters, ErrorText);
          return RecordFault(*this, Ln);
        case LineResult::Failed:
          return RecordFault(*this, Ln);
      }
    }
  } catch (...) {
    // Scripts cannot raise anything; this is the canvas or the memory giving out.
    ErrorText = kUnknownError;
    return RecordFault(*this, Ln);
  }
  return PassOutcome::Completed;
}

}  // namespace konturin::script
