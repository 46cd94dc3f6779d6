// Workloads 13a–13e: what a window computes for its overlays at the size it opens with, two
// gallery pictures (the house against the flower, which differ almost everywhere): the match,
// the difference picture, the grid, and the target's parts, found once for each target and
// then held against each new picture for the label's count.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <string>

#include "common/Registration.h"
#include "document/ScriptFormat.h"
#include "raster/DifferencePicture.h"
#include "raster/PartsMatch.h"
#include "raster/PictureMatch.h"
#include "raster/PictureParts.h"
#include "script/LineSource.h"
#include "script/SurfaceGrid.h"
#include "script/SurfacePass.h"

namespace konturin::bench {
namespace {

constexpr int kWidth = 543;
constexpr int kHeight = 441;
constexpr raster::TGraphicsColor kFace = 0xEFEFEF;

raster::Surface Drawn(const char* example) {
  QFile file(QStringLiteral(KONTURIN_EXAMPLES_DIR "/%1.txt").arg(QLatin1String(example)));
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  script::ViewLineSource lines(document::SplitScriptLines(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  script::PassRequest request;
  request.inputs = {.scale = 1, .width = kWidth, .height = kHeight, .background = kFace};
  raster::Surface surface;
  script::RunSurfacePass(request, lines, surface);
  return surface;
}

const raster::Surface& Picture() {
  static const raster::Surface picture = Drawn("flower");
  return picture;
}

const raster::Surface& Target() {
  static const raster::Surface target = Drawn("house");
  return target;
}

void Match(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(raster::MatchPictures(Picture(), Target(), kFace));
  }
}

// As a repaint draws it: the target's parts were found when the target came (13d).
void Difference(benchmark::State& state) {
  const raster::PictureParts parts(Target(), kFace);
  raster::Surface difference;
  for (auto _ : state) {
    raster::DrawDifference(Picture(), Target(), kFace, parts, difference);
    benchmark::DoNotOptimize(difference.Bits());
  }
}

void TargetParts(benchmark::State& state) {
  for (auto _ : state) {
    const raster::PictureParts parts(Target(), kFace);
    benchmark::DoNotOptimize(parts.Count());
  }
}

void PartsDrawn(benchmark::State& state) {
  const raster::PictureParts parts(Target(), kFace);
  for (auto _ : state) benchmark::DoNotOptimize(raster::MatchParts(Picture(), parts).drawn_count);
}

void Grid(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(script::GridOf(kWidth, kHeight, 1));
}

const bool registered = [] {
  Register("overlay/match", Match);
  Register("overlay/difference", Difference);
  Register("overlay/grid", Grid);
  Register("overlay/target_parts", TargetParts);
  Register("overlay/parts_drawn", PartsDrawn);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
