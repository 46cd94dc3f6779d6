#include "cli/RenderScript.h"

#include "raster/RasterCanvas.h"
#include "script/DrawingPass.h"

namespace konturin::cli {

std::vector<std::string> RenderScript(script::LineSource& lines, const RenderOptions& options,
                                      raster::Surface& surface) {
  raster::RasterCanvas canvas(surface);
  script::DrawingPass pass;
  pass.Scale = options.zoom;
  std::vector<std::string> faults;
  for (int i = 0; i < options.passes; ++i) {
    surface.Erase(options.background);
    if (pass.DrawOnCanvas(canvas, lines) == script::PassOutcome::Faulted) {
      faults.push_back(pass.ErrorText);
    }
  }
  return faults;
}

}  // namespace konturin::cli
