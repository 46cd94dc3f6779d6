// Workload 8: the interpreter alone. The same 1,000,000-line script runs through the pass with
// a canvas that draws nothing, and its commands, decoded beforehand, are drawn straight on the
// canvas; the allocations of a pass are counted.

#include <benchmark/benchmark.h>

#include <cstring>

#include "common/AllocationCounter.h"
#include "common/Figures.h"
#include "common/Registration.h"
#include "konturin/MixedScript.h"
#include "konturin/NullCanvas.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace konturin::bench {
namespace {

constexpr int kLines = 1'000'000;

const MixedScript& Script() {
  static const MixedScript script = MakeMixedScript(kLines, 8);
  return script;
}

// The comparison is fair only if the decoded commands draw exactly what the script draws.
bool DecodedDrawsLikeScript() {
  static const bool same = [] {
    raster::Surface by_pass(kWidth, kHeight), direct(kWidth, kHeight);
    by_pass.Erase(raster::clWhite);
    direct.Erase(raster::clWhite);
    raster::RasterCanvas pass_canvas(by_pass), direct_canvas(direct);
    script::ViewLineSource lines(Script().lines);
    script::DrawingPass pass;
    const bool completed = pass.DrawOnCanvas(pass_canvas, lines) == script::PassOutcome::Completed;
    DrawOperations(Script().operations, direct_canvas);
    return completed &&
           std::memcmp(by_pass.Bits(), direct.Bits(),
                       static_cast<std::size_t>(by_pass.BytesPerLine()) * kHeight) == 0;
  }();
  return same;
}

std::int64_t AllocationsOf(script::DrawingPass& pass, NullCanvas& canvas,
                           script::LineSource& lines) {
  const std::int64_t before = AllocationCount();
  pass.DrawOnCanvas(canvas, lines);
  return AllocationCount() - before;
}

void Interpreting(benchmark::State& state) {
  NullCanvas canvas;
  script::ViewLineSource lines(Script().lines);
  script::DrawingPass pass;
  state.counters["allocations_first_pass"] =
      static_cast<double>(AllocationsOf(pass, canvas, lines));
  state.counters["allocations_later_pass"] =
      static_cast<double>(AllocationsOf(pass, canvas, lines));
  if (pass.ErrorLineNum != -1) state.SkipWithError(("script faulty: " + pass.ErrorText).c_str());
  for (auto _ : state) {
    benchmark::DoNotOptimize(pass.DrawOnCanvas(canvas, lines));
  }
}

void Drawing(benchmark::State& state) {
  if (!DecodedDrawsLikeScript()) state.SkipWithError("decoded commands draw differently");
  raster::Surface surface(kWidth, kHeight);
  surface.Erase(raster::clWhite);
  raster::RasterCanvas canvas(surface);
  for (auto _ : state) {
    DrawOperations(Script().operations, canvas);
    benchmark::DoNotOptimize(surface.Bits());
  }
}

const bool registered = [] {
  Register("interpreter/pass", Interpreting);
  Register("interpreter/drawing", Drawing);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
