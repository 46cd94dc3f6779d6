#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/RenderOptions.h"
#include "raster/Surface.h"
#include "script/LineSource.h"

namespace konturin::cli {

// Runs options.passes passes over the script onto `surface`, as the window's repaints would:
// each one a surface pass of the options' size, zoom and background that starts from the state
// the one before it ended in (the current point, the fill colour, a remembered faulty line).
// Returns the message of each pass that reported a fault, in order.
std::vector<std::string> RenderScript(script::LineSource& lines, const RenderOptions& options,
                                      raster::Surface& surface);

// The same for a script's bytes as its file holds them, split into lines by the file format.
std::vector<std::string> RenderScriptBytes(std::string_view bytes, const RenderOptions& options,
                                           raster::Surface& surface);

}  // namespace konturin::cli
