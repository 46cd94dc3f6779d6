#pragma once

#include <QString>

#include "cli/RenderOptions.h"
#include "raster/Surface.h"

namespace konturin::cli {

// The picture every script of a compare run is held against. A file named *.png, or whose bytes
// are a PNG's, is that picture, its transparent parts on the run's background; anything else
// is a script, drawn as konturin-render draws one at the run's size, zoom and background. False,
// with the reason, when it cannot be read or decoded, or when the script has a faulty line: its
// picture would then not be the one its author meant, and every row would mislead.
bool LoadTarget(const QString& path, const RenderOptions& drawing, raster::Surface& target,
                QString* why, bool* is_picture = nullptr);

}  // namespace konturin::cli
