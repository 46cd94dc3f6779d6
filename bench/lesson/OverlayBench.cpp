// Workloads 13a–13c: what a window computes for its overlays at the size it opens with, two
// gallery pictures (the house against the flower, which differ almost everywhere).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <string>

#include "common/Registration.h"
#include "document/ScriptFormat.h"
#include "raster/DifferencePicture.h"
#include "raster/PictureMatch.h"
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

void Difference(benchmark::State& state) {
  raster::Surface difference;
  for (auto _ : state) {
    raster::DrawDifference(Picture(), Target(), kFace, difference);
    benchmark::DoNotOptimize(difference.Bits());
  }
}

void Grid(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(script::GridOf(kWidth, kHeight, 1));
}

const bool registered = [] {
  Register("overlay/match", Match);
  Register("overlay/difference", Difference);
  Register("overlay/grid", Grid);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
