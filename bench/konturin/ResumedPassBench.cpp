// Workload 17: a drag's pass. The window's repaint script (10,000 mixed lines) at the window's
// first size, a figure in its middle dragged: the pass taken up below the lines above it,
// against the plain pass of the lines from the dragged one to the end.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Registration.h"
#include "konturin/RepaintPass.h"
#include "raster/Surface.h"
#include "script/HandleEdit.h"
#include "script/LineSource.h"
#include "script/ResumedPass.h"
#include "script/SurfacePass.h"

namespace konturin::bench {
namespace {

// The first line from the middle on that a drag can move.
std::size_t DraggedLine() {
  const auto& lines = RepaintScript().lines;
  for (std::size_t at = lines.size() / 2; at < lines.size(); ++at) {
    if (script::MoveFigure(lines[at], {1, 1})) return at;
  }
  return lines.size() / 2;
}

// The script with the dragged line moved by `step`, as one pointer move leaves it.
struct DraggedScript {
  std::string moved;
  std::vector<std::string_view> lines;
  DraggedScript(std::size_t at, script::Step step)
      : moved(script::MoveFigure(RepaintScript().lines[at], step).value_or("")),
        lines(RepaintScript().lines) {
    lines[at] = moved;
  }
};

bool SamePixels(const raster::Surface& a, const raster::Surface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(),
                     static_cast<std::size_t>(a.BytesPerLine()) *
                         static_cast<std::size_t>(a.Height())) == 0;
}

bool ResumesLikeWholePass(const script::ResumedPass& resumed, std::size_t at) {
  DraggedScript dragged(at, {5, 3});
  script::ViewLineSource lines(dragged.lines);
  raster::Surface whole, taken_up;
  script::RunSurfacePass(RepaintRequest(), lines, whole);
  resumed.Resume(lines, taken_up);
  return SamePixels(whole, taken_up);
}

void ResumedDrag(benchmark::State& state) {
  const std::size_t at = DraggedLine();
  script::ViewLineSource original(RepaintScript().lines);
  const script::ResumedPass resumed(RepaintRequest(), original, static_cast<std::int32_t>(at));
  if (!ResumesLikeWholePass(resumed, at)) state.SkipWithError("the resumed pass draws differently");
  // Two pointer moves in turn, so that every pass draws a picture of its own.
  DraggedScript moves[] = {{at, {5, 3}}, {at, {-4, 6}}};
  script::ViewLineSource sources[] = {script::ViewLineSource(moves[0].lines),
                                      script::ViewLineSource(moves[1].lines)};
  raster::Surface surface;
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(resumed.Resume(sources[turn], surface).outcome);
    turn ^= 1;
  }
}

void PlainFromDraggedLine(benchmark::State& state) {
  const auto& all = RepaintScript().lines;
  const std::size_t at = DraggedLine();
  script::ViewLineSource lines(
      std::vector<std::string_view>(all.begin() + static_cast<std::ptrdiff_t>(at), all.end()));
  raster::Surface surface;
  for (auto _ : state) {
    benchmark::DoNotOptimize(script::RunSurfacePass(RepaintRequest(), lines, surface).outcome);
  }
}

const bool registered = [] {
  Register("drag/resumed", ResumedDrag);
  Register("drag/plain_from_line", PlainFromDraggedLine);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
