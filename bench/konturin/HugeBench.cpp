// Workload 7 on our canvas: each figure is first drawn once on a blank surface and its picture
// judged exactly; the verdict goes into the table with the time.

#include <benchmark/benchmark.h>

#include "common/BlankCanvas.h"
#include "common/HugeFigures.h"
#include "common/Registration.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"

namespace konturin::bench {
namespace {

using Draw = void (*)(raster::RasterCanvas&);

void DrawHugeCircle(raster::RasterCanvas& canvas) {
  canvas.EllipseC(kHugeCentreX, kHugeCentreY, kHugeRadius, kHugeRadius);
}

void DrawCrossingCircle(raster::RasterCanvas& canvas) {
  canvas.EllipseC(kCrossingCentreX, kCrossingCentreY, kCrossingRadius, kCrossingRadius);
}

// Both ends have x equal to y, so the segment lies on the line y = x.
void DrawDiagonal(raster::RasterCanvas& canvas) {
  canvas.Line(kMinCoordinate, kMinCoordinate, kMaxCoordinate, kMaxCoordinate);
}

// The order matters: the first draw lands on the blank surface and is judged before the clock
// starts, so neither the check nor its pixel reads are timed. The timed draws then repeat the
// figure over its own picture.
void Run(benchmark::State& state, Draw draw, Verdict (*check)(const PaintedAt&)) {
  BlankCanvas blank;
  raster::Surface& surface = blank.surface;
  raster::RasterCanvas& canvas = blank.canvas;
  draw(canvas);
  // Any pixel that is no longer white counts as painted, so the figure must be drawn in another
  // colour.
  state.SetLabel(
      check([&](int x, int y) { return surface.ColorAt(x, y) != raster::clWhite; }).text);
  for (auto _ : state) {
    draw(canvas);
    benchmark::DoNotOptimize(surface.Bits());
  }
}

const bool registered = [] {
  Register("huge_circle/Konturin",
           [](benchmark::State& state) { Run(state, DrawHugeCircle, CheckHugeCircle); });
  Register("crossing_circle/Konturin", [](benchmark::State& state) {
    // The check takes a second argument, so a lambda fixes it to Exact. It must stay without
    // captures to convert to the plain function pointer that Run expects.
    Run(state, DrawCrossingCircle,
        [](const PaintedAt& p) { return CheckCrossingCircle(p, Slack::Exact); });
  });
  Register("huge_line/Konturin", [](benchmark::State& state) {
    Run(state, DrawDiagonal, [](const PaintedAt& p) { return CheckDiagonal(p, Slack::Exact); });
  });
  return true;
}();

}  // namespace
}  // namespace konturin::bench
