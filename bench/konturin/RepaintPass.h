#pragma once

#include <benchmark/benchmark.h>

#include <functional>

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

// Whether `pass` draws the repaint's picture as the plain pass does.
bool DrawsLikePlainPass(const std::function<void(script::LineSource&, raster::Surface&)>& pass);

// Times the repaint's pass with a record besides its picture: `Record` keeps the record and
// has `script::PassReport Run(script::LineSource&, raster::Surface&)`, the pass that asks for
// it. Its time is worth comparing with the plain pass's only if it draws the same picture.
template <class Record>
void TimeRecordingPass(benchmark::State& state) {
  static const bool same = DrawsLikePlainPass(
      [](script::LineSource& lines, raster::Surface& surface) { Record().Run(lines, surface); });
  if (!same) state.SkipWithError("the recording pass draws differently");
  script::ViewLineSource lines(RepaintScript().lines);
  raster::Surface surface;
  Record record;
  for (auto _ : state) benchmark::DoNotOptimize(record.Run(lines, surface).outcome);
}

}  // namespace konturin::bench
