#pragma once

#include <atomic>
#include <cstdint>

#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"

namespace konturin::script {

// The picture and the state of a pass after the lines above one line, kept once so that every
// later pass that differs only from that line on (a drag of that line's figure redraws at each
// pointer move) takes up from there and never runs the lines above it again. Resuming changes
// nothing of it, so a worker thread may resume while its owner keeps it; a new zoom, size or
// start state is another request, and needs another.
class ResumedPass {
 public:
  // Runs the request's pass over the lines above `line` (zero-based) and keeps where it ended.
  ResumedPass(const PassRequest& request, LineSource& lines, std::int32_t line);

  // The request's pass over `lines`, whose lines above `line` must still be those the point was
  // taken from (the lines from it on may have changed): the same picture, pixel for pixel, and
  // the same report as RunSurfacePass of the request over these lines.
  PassReport Resume(LineSource& lines, raster::Surface& surface,
                    const std::atomic<bool>* abandon = nullptr) const;

  std::int32_t Line() const { return line_; }

 private:
  PassRequest request_;
  std::int32_t line_;
  raster::Surface above_picture_;
  // Its end state holds the pen too, which the pass sets only at its start.
  PassReport above_report_;
};

}  // namespace konturin::script
