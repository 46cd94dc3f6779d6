// Workloads 5 and 6 on our canvas, and the memory's own limit beside workload 5.

#include <benchmark/benchmark.h>

#include <cstring>

#include "common/BlankCanvas.h"
#include "common/FillWorkloads.h"
#include "common/Registration.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"

namespace konturin::bench {
namespace {

void SurfaceFills(benchmark::State& state) {
  raster::Surface surface(kWidth, kHeight);
  surface.Erase(raster::clWhite);
  raster::RasterCanvas canvas(surface);
  for (auto _ : state) {
    for (int i = 0; i < kSurfaceFills; ++i) {
      canvas.SetBrushColor(kFillPaints[i % 2]);
      canvas.FloodFill(kFillSeedX, kFillSeedY, raster::clBlack);
    }
    benchmark::DoNotOptimize(surface.Bits());
  }
}

void Memsets(benchmark::State& state) {
  raster::Surface surface(kWidth, kHeight);
  const std::size_t bytes = static_cast<std::size_t>(surface.BytesPerLine()) * kHeight;
  for (auto _ : state) {
    for (int i = 0; i < kSurfaceFills; ++i) {
      std::memset(surface.Bits(), i % 2 == 0 ? 0x11 : 0x22, bytes);
      benchmark::DoNotOptimize(surface.Bits());
    }
  }
}

void CircleFills(benchmark::State& state) {
  BlankCanvas blank;
  raster::Surface& surface = blank.surface;
  raster::RasterCanvas& canvas = blank.canvas;
  canvas.EllipseC(kWidth / 2, kHeight / 2, kCircleRadius, kCircleRadius);
  for (auto _ : state) {
    for (int i = 0; i < kCircleFills; ++i) {
      canvas.SetBrushColor(kFillPaints[i % 2]);
      canvas.FloodFill(kFillSeedX, kFillSeedY, raster::clBlack);
    }
    benchmark::DoNotOptimize(surface.Bits());
  }
}

const bool registered = [] {
  Register("surface_fills/Konturin", SurfaceFills);
  Register("surface_fills/memset", Memsets);
  Register("circle_fills/Konturin", CircleFills);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
