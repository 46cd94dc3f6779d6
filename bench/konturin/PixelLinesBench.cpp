// Workload 9b: a pass that also records which line wrote each pixel, against the plain pass of
// the same request: the window's repaint script (10,000 mixed lines) at the window's first size.

#include <benchmark/benchmark.h>

#include <cstring>

#include "common/Registration.h"
#include "konturin/MixedScript.h"
#include "raster/Surface.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"

namespace konturin::bench {
namespace {

const MixedScript& Script() {
  static const MixedScript script = MakeMixedScript(10'000, 9);
  return script;
}

script::PassRequest Request() {
  script::PassRequest request;
  request.inputs = {.scale = 1, .width = 543, .height = 441, .background = 0xEFEFEF};
  return request;
}

// The record is worth timing only if it leaves the picture as the plain pass draws it.
bool RecordedDrawsLikePlain() {
  static const bool same = [] {
    script::ViewLineSource lines(Script().lines);
    raster::Surface plain, recorded;
    script::PixelLines pixel_lines;
    script::RunSurfacePass(Request(), lines, plain);
    script::RunSurfacePass(Request(), lines, recorded, nullptr, &pixel_lines);
    return std::memcmp(plain.Bits(), recorded.Bits(),
                       static_cast<std::size_t>(plain.BytesPerLine()) * plain.Height()) == 0;
  }();
  return same;
}

void PlainPass(benchmark::State& state) {
  script::ViewLineSource lines(Script().lines);
  raster::Surface surface;
  for (auto _ : state) {
    benchmark::DoNotOptimize(script::RunSurfacePass(Request(), lines, surface).outcome);
  }
}

void RecordingPass(benchmark::State& state) {
  if (!RecordedDrawsLikePlain()) state.SkipWithError("the recording pass draws differently");
  script::ViewLineSource lines(Script().lines);
  raster::Surface surface;
  script::PixelLines pixel_lines;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        script::RunSurfacePass(Request(), lines, surface, nullptr, &pixel_lines).outcome);
  }
}

const bool registered = [] {
  Register("pixel_lines/recorded", RecordingPass);
  Register("pixel_lines/plain", PlainPass);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
