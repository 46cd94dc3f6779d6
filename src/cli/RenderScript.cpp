/*
 * Draws a script by running surface passes over it: the options become one pass request, each
 * pass's end state becomes the next one's start, and the faults are collected along the way.
 */
#include "cli/RenderScript.h"

#include <utility>

#include "document/ScriptFormat.h"
#include "script/SurfacePass.h"

namespace konturin::cli {

std::vector<ReportedFault> RenderScript(script::LineSource& lines, const RenderOptions& options,
                                        raster::Surface& surface) {
  script::PassRequest request;
  request.inputs.scale = options.zoom;
  request.inputs.width = options.width;
  request.inputs.height = options.height;
  request.inputs.background = options.background;
  request.inputs.upto = options.upto;
  std::vector<ReportedFault> faults;
  for (int i = 0; i < options.passes; ++i) {
    script::PassReport report = script::RunSurfacePass(request, lines, surface);
    // A fault does not end the loop: the later passes still run, so one faulty line can appear in
    // the result once for each pass.
    if (report.outcome == script::PassOutcome::Faulted) {
      faults.push_back(
          {std::move(report.ErrorText), script::HintForLine(lines.Line(report.end.ErrorLineNum))});
    }
    request.start = report.end;
  }
  return faults;
}

std::vector<ReportedFault> RenderScriptBytes(std::string_view bytes, const RenderOptions& options,
                                             raster::Surface& surface) {
  script::ViewLineSource lines(document::SplitScriptLines(bytes));
  return RenderScript(lines, options, surface);
}

}  // namespace konturin::cli
