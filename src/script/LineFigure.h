#pragma once

#include <cstdint>

#include "raster/Color.h"
#include "raster/Surface.h"
#include "script/PixelLines.h"

namespace konturin::script {

// What the surface shows of one line's figure: the pixels `line` (counted from 1) wrote last
// keep their colour, every other pixel is faded three quarters of the way towards `face`, the
// surface's own colour, so that the figure stands out and the rest stays recognisable. A line
// that wrote nothing fades the whole picture. For the screen only: `view` is a copy of the
// pass's picture, the size of `writers`.
void ShowLineFigure(raster::Surface& view, const PixelLines& writers, std::int32_t line,
                    raster::TGraphicsColor face);

}  // namespace konturin::script
