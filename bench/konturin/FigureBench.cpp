// Workloads 1 to 4 on our canvas.

#include <benchmark/benchmark.h>

#include <vector>

#include "common/BlankCanvas.h"
#include "common/Figures.h"
#include "common/Registration.h"

namespace konturin::bench {
namespace {

// One iteration draws the whole set, so the time is per set and not per line. The surface isn't
// erased between iterations, so later ones paint over the same picture.
void Lines(benchmark::State& state) {
  BlankCanvas blank;
  for (auto _ : state) {
    for (const Segment& s : HundredPixelLines()) blank.canvas.Line(s.x1, s.y1, s.x2, s.y2);
    // Keeps the compiler from treating the drawing as unused work.
    benchmark::DoNotOptimize(blank.surface.Bits());
  }
}

void CirclesBench(benchmark::State& state) {
  BlankCanvas blank;
  for (auto _ : state) {
    for (const CircleFigure& c : Circles()) blank.canvas.EllipseC(c.x, c.y, c.r, c.r);
    benchmark::DoNotOptimize(blank.surface.Bits());
  }
}

// The boxes come in as a parameter so that one body serves both sets. The lambdas below obtain
// them before the timed loop starts.
void Ellipses(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  BlankCanvas blank;
  for (auto _ : state) {
    for (const BoxFigure& b : boxes) blank.canvas.Ellipse(b.x1, b.y1, b.x2, b.y2);
    benchmark::DoNotOptimize(blank.surface.Bits());
  }
}

void Rectangles(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  BlankCanvas blank;
  for (auto _ : state) {
    for (const BoxFigure& b : boxes) blank.canvas.Rectangle(b.x1, b.y1, b.x2, b.y2);
    benchmark::DoNotOptimize(blank.surface.Bits());
  }
}

// Nothing needs the value: initialising this constant runs the lambda, which registers the
// benchmarks before main starts.
const bool registered = [] {
  Register("lines/Konturin", Lines);
  Register("circles/Konturin", CirclesBench);
  Register("ellipses/Konturin", [](benchmark::State& s) { Ellipses(s, EllipseBoxes()); });
  Register("ellipses_across/Konturin",
           [](benchmark::State& s) { Ellipses(s, EllipseBoxesAcross()); });
  Register("rectangles/Konturin", [](benchmark::State& s) { Rectangles(s, RectangleBoxes()); });
  Register("rectangles_across/Konturin",
           [](benchmark::State& s) { Rectangles(s, RectangleBoxesAcross()); });
  return true;
}();

}  // namespace
}  // namespace konturin::bench
