#pragma once

#include <QImage>

#include "raster/Surface.h"

namespace konturin::picture {

// The surface as an image, without a copy: valid while the surface keeps its size and is not
// moved from.
QImage SurfaceImage(const raster::Surface& surface);

}  // namespace konturin::picture
