// Workload 9c: a pass that also tells its picture in words, against the plain pass of 9b (the
// same request). Telling costs a note per drawing line and 50 sentences, whatever the script's
// length, so it has to stay within a few per cent of the pass.

#include <benchmark/benchmark.h>

#include "common/Registration.h"
#include "konturin/RepaintPass.h"
#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"

namespace konturin::bench {
namespace {

void TellPicture(script::LineSource& lines, raster::Surface& surface) {
  script::TextAlternative text;
  script::RunSurfacePass(RepaintRequest(), lines, surface, nullptr, nullptr, &text);
}

void TellingPass(benchmark::State& state) {
  static const bool same = DrawsLikePlainPass(TellPicture);
  if (!same) state.SkipWithError("the pass that tells its picture draws differently");
  script::ViewLineSource lines(RepaintScript().lines);
  raster::Surface surface;
  script::TextAlternative text;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        script::RunSurfacePass(RepaintRequest(), lines, surface, nullptr, nullptr, &text).outcome);
    benchmark::DoNotOptimize(text.sentences.data());
  }
}

const bool registered = [] {
  Register("text_alternative/told", TellingPass);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
