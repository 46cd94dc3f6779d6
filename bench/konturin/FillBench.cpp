// Workloads 5 and 6 on our canvas, and the memory's own limit beside workload 5: memset and
// std::fill of the very surface the fill paints, at its size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "common/BlankCanvas.h"
#include "common/FillWorkloads.h"
#include "common/Registration.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"

namespace konturin::bench {
namespace {

// One surface of each size for the fill and for its limits, so that all of them write the
// same memory at the same alignment; white, so that the fill reaches every pixel.
template <int kSurfaceWidth, int kSurfaceHeight>
raster::Surface& FilledSurface() {
  static raster::Surface surface(kSurfaceWidth, kSurfaceHeight);
  surface.Erase(raster::clWhite);
  return surface;
}

// The whole workload once before the clock starts: the pages are mapped and the memory is
// where the timed runs find it, for every contestant alike.
template <typename Workload>
void TimeWarm(benchmark::State& state, Workload workload) {
  workload();
  for (auto _ : state) workload();
}

template <int kSurfaceWidth, int kSurfaceHeight>
void SurfaceFills(benchmark::State& state) {
  raster::Surface& surface = FilledSurface<kSurfaceWidth, kSurfaceHeight>();
  raster::RasterCanvas canvas(surface);
  TimeWarm(state, [&] {
    for (int i = 0; i < kSurfaceFills; ++i) {
      canvas.SetBrushColor(kFillPaints[i % 2]);
      canvas.FloodFill(kSurfaceWidth / 2, kSurfaceHeight / 2, raster::clBlack);
    }
    benchmark::DoNotOptimize(surface.Bits());
  });
}

template <int kSurfaceWidth, int kSurfaceHeight>
void Memsets(benchmark::State& state) {
  raster::Surface& surface = FilledSurface<kSurfaceWidth, kSurfaceHeight>();
  const std::size_t bytes = static_cast<std::size_t>(surface.BytesPerLine()) * kSurfaceHeight;
  TimeWarm(state, [&] {
    for (int i = 0; i < kSurfaceFills; ++i) {
      std::memset(surface.Bits(), i % 2 == 0 ? 0x11 : 0x22, bytes);
      benchmark::DoNotOptimize(surface.Bits());
    }
  });
}

// The paints of the fill, a pixel at a time as the compiler makes the loop.
template <int kSurfaceWidth, int kSurfaceHeight>
void StdFills(benchmark::State& state) {
  raster::Surface& surface = FilledSurface<kSurfaceWidth, kSurfaceHeight>();
  const std::size_t pixels = static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight;
  TimeWarm(state, [&] {
    for (int i = 0; i < kSurfaceFills; ++i) {
      std::fill_n(surface.Bits(), pixels, raster::ToPixel(kFillPaints[i % 2]));
      benchmark::DoNotOptimize(surface.Bits());
    }
  });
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
  Register("surface_fills/Konturin", SurfaceFills<kWidth, kHeight>);
  Register("surface_fills/memset", Memsets<kWidth, kHeight>);
  Register("surface_fills/std_fill", StdFills<kWidth, kHeight>);
  Register("small_surface_fills/Konturin", SurfaceFills<kSmallWidth, kSmallHeight>);
  Register("small_surface_fills/memset", Memsets<kSmallWidth, kSmallHeight>);
  Register("small_surface_fills/std_fill", StdFills<kSmallWidth, kSmallHeight>);
  Register("circle_fills/Konturin", CircleFills);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
