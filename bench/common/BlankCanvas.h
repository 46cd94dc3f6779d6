#pragma once

#include "common/Figures.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"

namespace konturin::bench {

// A white surface of the workloads' size and a canvas with the pen the drawing pass sets:
// 3 pixels, black, figures hollow.
struct BlankCanvas {
  raster::Surface surface{kWidth, kHeight};
  raster::RasterCanvas canvas{surface};
  BlankCanvas() {
    surface.Erase(raster::clWhite);
    canvas.SetPenWidth(3);
    canvas.SetPenColor(raster::clBlack);
    canvas.SetBrushStyle(raster::BrushStyle::Clear);
  }
};

}  // namespace konturin::bench
