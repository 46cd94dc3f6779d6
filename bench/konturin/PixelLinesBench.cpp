// Workload 9b: a pass that also records which line wrote each pixel, against the plain pass of
// the same request: the window's repaint script (10,000 mixed lines) at the window's first size.

#include <benchmark/benchmark.h>

#include "common/Registration.h"
#include "konturin/RepaintPass.h"
#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"

namespace konturin::bench {
namespace {

struct PixelLinesRecord {
  script::PixelLines pixel_lines;
  script::PassReport Run(script::LineSource& lines, raster::Surface& surface) {
    return script::RunSurfacePass(RepaintRequest(), lines, surface, nullptr, &pixel_lines);
  }
};

void PlainPass(benchmark::State& state) {
  script::ViewLineSource lines(RepaintScript().lines);
  raster::Surface surface;
  for (auto _ : state) {
    benchmark::DoNotOptimize(script::RunSurfacePass(RepaintRequest(), lines, surface).outcome);
  }
}

const bool registered = [] {
  Register("pixel_lines/recorded", TimeRecordingPass<PixelLinesRecord>);
  Register("pixel_lines/plain", PlainPass);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
