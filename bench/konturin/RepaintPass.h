#pragma once

#include "konturin/MixedScript.h"
#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"

namespace konturin::bench {

// The window's repaint as one pass: its script (10,000 mixed lines) at the window's first size,
// for the workloads that weigh what a pass can record besides its picture against the plain
// pass.
const MixedScript& RepaintScript();
script::PassRequest RepaintRequest();

// A pass that records something besides the picture; its time is worth comparing with the
// plain pass's only if it draws the same picture (checked once per recording).
using RecordingPass = void (*)(script::LineSource& lines, raster::Surface& surface);
bool DrawsLikePlainPass(RecordingPass pass);

}  // namespace konturin::bench
