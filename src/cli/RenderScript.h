#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RenderOptions.h"
#include "raster/Surface.h"
#include "script/FaultHint.h"
#include "script/LineSource.h"

namespace konturin::cli {

// A fault one pass reported: its message as the window shows it, and the faulty line's hint
// (none when the fault was the platform's, not the line's).
struct ReportedFault {
  std::string message;
  std::optional<script::FaultHint> hint;
};

// Runs options.passes passes over the script onto `surface`, as the window's repaints would:
// each one a surface pass of the options' size, zoom and background that starts from the state
// the one before it ended in (the current point, the fill colour, a remembered faulty line).
// Returns the fault of each pass that reported one, in order.
std::vector<ReportedFault> RenderScript(script::LineSource& lines, const RenderOptions& options,
                                        raster::Surface& surface);

// The same for a script's bytes as its file holds them, split into lines by the file format.
std::vector<ReportedFault> RenderScriptBytes(std::string_view bytes, const RenderOptions& options,
                                             raster::Surface& surface);

}  // namespace konturin::cli
