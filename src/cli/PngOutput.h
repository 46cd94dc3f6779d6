#pragma once

#include <QString>

#include "raster/Surface.h"

namespace konturin::cli {

// Writes the surface as a PNG file, all or nothing: an existing file is replaced only once the
// new one is complete. `why` receives the reason of a failure.
bool WritePng(const raster::Surface& surface, const QString& path, QString* why);

}  // namespace konturin::cli
