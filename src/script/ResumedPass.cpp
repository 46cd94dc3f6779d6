/*
 * Splits a pass in two at one line. The constructor runs the lines above it and keeps their
 * picture and report; Resume copies that picture to the caller's surface, sets a new canvas and
 * pass to the kept end state, and draws on from the line.
 */
#include "script/ResumedPass.h"

#include <algorithm>
#include <cstring>

#include "raster/RasterCanvas.h"
#include "script/DrawingPass.h"

namespace konturin::script {
namespace {

// How many lines from the first a request's pass reads at most.
std::int32_t LinesRead(const PassInputs& inputs, LineSource& lines) {
  const std::int32_t count = lines.Count();
  return inputs.upto == kEveryLine ? count : std::min(inputs.upto, count);
}

void CopyPicture(const raster::Surface& from, raster::Surface& to) {
  // The sizes must agree before the copy below, which moves all rows as one block.
  if (to.Width() != from.Width() || to.Height() != from.Height()) {
    to.Resize(from.Width(), from.Height());
  }
  std::memcpy(
      to.Bits(), from.Bits(),
      static_cast<std::size_t>(from.BytesPerLine()) * static_cast<std::size_t>(from.Height()));
}

}  // namespace

ResumedPass::ResumedPass(const PassRequest& request, LineSource& lines, std::int32_t line)
    : request_(request), line_(std::max<std::int32_t>(0, line)) {
  PassRequest above = request;
  above.inputs.upto = std::min(line_, LinesRead(request.inputs, lines));
  above_report_ = RunSurfacePass(above, lines, above_picture_);
}

PassReport ResumedPass::Resume(LineSource& lines, raster::Surface& surface,
                               const std::atomic<bool>* abandon) const {
  // Copied before the outcome is checked, so a pass that stopped above the line still shows what
  // it drew.
  CopyPicture(above_picture_, surface);
  // A pass that ended above the line, at a fault, draws nothing more below it.
  if (above_report_.outcome != PassOutcome::Completed) return above_report_;

  raster::RasterCanvas canvas(surface);
  canvas.SetState(above_report_.end.canvas);
  DrawingPass pass;
  pass.Scale = request_.inputs.scale;
  pass.FillColor = above_report_.end.FillColor;
  pass.ErrorLineNum = above_report_.end.ErrorLineNum;
  FirstLines read(lines, LinesRead(request_.inputs, lines));

  PassReport report;
  report.outcome = pass.DrawLinesFrom(canvas, read, line_, abandon);
  report.end = CarriedState{canvas.State(), pass.FillColor, pass.ErrorLineNum};
  report.ErrorText = std::move(pass.ErrorText);
  return report;
}

}  // namespace konturin::script
