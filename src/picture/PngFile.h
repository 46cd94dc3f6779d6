#pragma once

#include <QString>

#include "raster/Surface.h"

namespace konturin::picture {

// Writes the surface as a PNG file, all or nothing: an existing file is replaced only once the
// new one is complete, and is left as it was when anything fails. `why`, when given, receives
// the reason of a failure.
bool WritePngFile(const raster::Surface& surface, const QString& path, QString* why = nullptr);

}  // namespace konturin::picture
