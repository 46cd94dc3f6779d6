#pragma once

#include <string>
#include <vector>

#include "cli/RenderOptions.h"
#include "raster/Surface.h"
#include "script/LineSource.h"

namespace konturin::cli {

// Runs options.passes drawing passes over the script onto `surface` (already sized), one after
// another as the window's repaints would: one interpreter and one canvas for the whole run, so
// the current point, the fill colour and a remembered faulty line carry over, and the surface
// is erased to the background before each pass. Returns each reported fault's message.
std::vector<std::string> RenderScript(script::LineSource& lines, const RenderOptions& options,
                                      raster::Surface& surface);

}  // namespace konturin::cli
