#include "script/PassDescription.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "raster/Surface.h"
#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/DrawingPass.h"
#include "script/DrawnLines.h"
#include "script/LineSentences.h"
#include "script/LineSource.h"
#include "script/PluralForm.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"

namespace konturin::script {
namespace {

std::string Sentence(const DrawnLine& drawn, LineSource& lines, int zoom) {
  // The pass has read this very line without a fault, so it reads again.
  CommandArguments written;
  ReadWrittenArguments(lines.Line(drawn.line - 1), written);
  return DrawnLineSentence(drawn, written, zoom);
}

std::string_view LinesWord(std::int64_t count) {
  return PluralForm(count, "строка", "строки", "строк");
}

std::string MoreLinesSentence(std::int64_t count) {
  return "И ещё " + std::to_string(count) + " " + std::string(LinesWord(count)) + " рисунка.";
}

// Where the pass stopped short of the end, and why; empty when it read every line.
std::string StopSentence(const PassReport& report) {
  const std::string label = LineLabel(std::int64_t{report.end.ErrorLineNum} + 1);
  switch (report.outcome) {
    case PassOutcome::Faulted:
      return label + "ошибка, рисование остановлено. " + report.ErrorText + ".";
    case PassOutcome::StoppedAtRemembered:
      return label + "рисование остановлено перед этой строкой, в ней ошибка.";
    case PassOutcome::Completed:
    case PassOutcome::Abandoned:
      break;
  }
  return "";
}

}  // namespace

TextAlternative DescribePass(const DrawnLines& drawn, LineSource& lines, int zoom,
                             const PassReport& report) {
  TextAlternative text;
  if (report.outcome == PassOutcome::Abandoned) return text;
  if (drawn.count == 0) text.sentences.push_back("Ничего не нарисовано.");
  for (const DrawnLine& line : drawn.first) text.sentences.push_back(Sentence(line, lines, zoom));
  const std::int64_t more =
      std::int64_t{drawn.count} - static_cast<std::int64_t>(drawn.first.size());
  if (more > 0) text.sentences.push_back(MoreLinesSentence(more));
  std::string stop = StopSentence(report);
  if (!stop.empty()) text.sentences.push_back(std::move(stop));
  return text;
}

TextAlternative DescribeDrawnPass(const PassRequest& request, const PassReport& report,
                                  LineSource& lines) {
  if (report.outcome == PassOutcome::Abandoned) return {};
  PassRequest telling = request;
  telling.inputs.width = 0;
  telling.inputs.height = 0;
  // The pass stopped before its line ErrorLineNum (counted from 0): the lines before it drew.
  if (report.outcome != PassOutcome::Completed) telling.inputs.upto = report.end.ErrorLineNum;
  raster::Surface none;
  TextAlternative text;
  RunSurfacePass(telling, lines, none, nullptr, nullptr, &text);
  // Where the first pass stopped, and why, as that pass would have said it.
  std::string stop = StopSentence(report);
  if (!stop.empty()) text.sentences.push_back(std::move(stop));
  return text;
}

}  // namespace konturin::script
