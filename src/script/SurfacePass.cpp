#include "script/SurfacePass.h"

namespace konturin::script {

bool operator==(const CarriedState& a, const CarriedState& b) {
  return a.canvas.brush_style == b.canvas.brush_style &&
         a.canvas.brush_color == b.canvas.brush_color && a.canvas.current == b.canvas.current &&
         a.FillColor == b.FillColor && a.ErrorLineNum == b.ErrorLineNum;
}

PassReport RunSurfacePass(const PassRequest& request, LineSource& lines, raster::Surface& surface,
                          const std::atomic<bool>* abandon, PixelLines* pixel_lines) {
  const PassInputs& inputs = request.inputs;
  if (surface.Width() != inputs.width || surface.Height() != inputs.height) {
    surface.Resize(inputs.width, inputs.height);
  }
  surface.Erase(inputs.background);
  raster::RasterCanvas canvas(surface);
  canvas.SetState(request.start.canvas);
  DrawingPass pass;
  if (pixel_lines != nullptr) {
    canvas.RecordWriters(&pixel_lines->Start(inputs.width, inputs.height));
    pass.NamesWriters = true;
  }
  pass.Scale = inputs.scale;
  pass.FillColor = request.start.FillColor;
  pass.ErrorLineNum = request.start.ErrorLineNum;

  PassReport report;
  if (inputs.upto == kEveryLine) {
    report.outcome = pass.DrawOnCanvas(canvas, lines, abandon);
  } else {
    FirstLines first(lines, inputs.upto);
    report.outcome = pass.DrawOnCanvas(canvas, first, abandon);
  }
  report.end = CarriedState{canvas.State(), pass.FillColor, pass.ErrorLineNum};
  report.ErrorText = std::move(pass.ErrorText);
  return report;
}

}  // namespace konturin::script
