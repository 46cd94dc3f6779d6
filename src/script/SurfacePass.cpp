/*
 * Runs one whole paint: clears the surface, sets a canvas and a DrawingPass to the request's start
 * state, draws all the lines or the first `upto`, and reports the state reached. Both optional
 * records are hooked in before drawing starts: the pixel record on the raster canvas itself, the
 * words through a DrawnLinesCanvas standing between the pass and that canvas.
 */
#include "script/SurfacePass.h"

#include <algorithm>
#include <optional>

#include "raster/Canvas.h"
#include "raster/Surface.h"
#include "script/DrawnLines.h"
#include "script/PassDescription.h"

namespace konturin::script {
namespace {

void ClearSurface(const PassInputs& inputs, raster::Surface& surface) {
  if (surface.Width() != inputs.width || surface.Height() != inputs.height) {
    surface.Resize(inputs.width, inputs.height);
  }
  surface.Erase(inputs.background);
}

// The zoom as ScriptCoordinate divides by it: a whole number, and never 0, whatever the request.
int WholeZoom(double scale) { return std::max(1, static_cast<int>(scale)); }

}  // namespace

// PassRequest's defaulted comparison relies on this one, so a new field that affects drawing must
// be compared here too, or differing requests would count as equal.
bool operator==(const CarriedState& a, const CarriedState& b) {
  return a.canvas.brush_style == b.canvas.brush_style &&
         a.canvas.brush_color == b.canvas.brush_color && a.canvas.current == b.canvas.current &&
         a.FillColor == b.FillColor && a.ErrorLineNum == b.ErrorLineNum;
}

PassReport RunSurfacePass(const PassRequest& request, LineSource& lines, raster::Surface& surface,
                          const std::atomic<bool>* abandon, PixelLines* pixel_lines,
                          TextAlternative* text) {
  const PassInputs& inputs = request.inputs;
  ClearSurface(inputs, surface);
  raster::RasterCanvas canvas(surface);
  canvas.SetState(request.start.canvas);
  DrawingPass pass;
  if (pixel_lines != nullptr) {
    canvas.RecordWriters(&pixel_lines->Start(inputs.width, inputs.height));
    pass.NamesWriters = true;
  }
  // The words are noted on the way to the surface, by the lines the pass names.
  DrawnLines drawn;
  // Stays empty without `text`, and the pass then draws straight on the raster canvas.
  std::optional<DrawnLinesCanvas> describing;
  if (text != nullptr) {
    describing.emplace(canvas, kDescribedLines, drawn);
    pass.NamesWriters = true;
  }
  raster::Canvas& target = describing ? static_cast<raster::Canvas&>(*describing) : canvas;
  pass.Scale = inputs.scale;
  pass.FillColor = request.start.FillColor;
  pass.ErrorLineNum = request.start.ErrorLineNum;

  PassReport report;
  // kEveryLine is -1, a marker and not a count, so it must not reach FirstLines.
  if (inputs.upto == kEveryLine) {
    report.outcome = pass.DrawOnCanvas(target, lines, abandon);
  } else {
    FirstLines first(lines, inputs.upto);
    report.outcome = pass.DrawOnCanvas(target, first, abandon);
  }
  report.end = CarriedState{canvas.State(), pass.FillColor, pass.ErrorLineNum};
  // Filled in before DescribePass takes the report, so that the words can include the fault's
  // message.
  report.ErrorText = std::move(pass.ErrorText);
  // Every line it tells is one the pass read, within `upto`.
  if (text != nullptr) *text = DescribePass(drawn, lines, WholeZoom(inputs.scale), report);
  return report;
}

}  // namespace konturin::script
