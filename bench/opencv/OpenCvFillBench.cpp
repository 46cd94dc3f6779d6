// Workloads 5 and 6 with OpenCV, on a four-channel image whose pixels are the same 32-bit
// words as ours. Two ways: the border fill emulated with a mask, which works on any picture,
// and a plain floodFill, which these two pictures allow. Each is checked against our fill on
// the same picture before it is timed, and a wrong one says so in its label: a fill that
// paints the wrong pixels must not pass for a fast one.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "common/FillWorkloads.h"
#include "common/Registration.h"
#include "opencv/BorderFill.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"

namespace konturin::bench {
namespace {

const cv::Point kSeed(kFillSeedX, kFillSeedY);
constexpr raster::Pixel kBorder = raster::ToPixel(raster::clBlack);
constexpr int kThickness = 3;

// One fill of the picture's words from kSeed in the paint, bounded by kBorder.
using Fill = std::function<void(cv::Mat& words, raster::Pixel paint)>;

cv::Scalar ColourScalar(raster::TGraphicsColor colour) {
  const raster::Pixel p = raster::ToPixel(colour);
  return cv::Scalar(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, p >> 24);
}

// Ours draws on one thread; so does OpenCV here.
cv::Mat WhitePicture() {
  cv::setNumThreads(1);
  return cv::Mat(kHeight, kWidth, CV_8UC4, ColourScalar(raster::clWhite));
}

cv::Mat CirclePicture() {
  cv::Mat picture = WhitePicture();
  cv::circle(picture, kSeed, kCircleRadius, ColourScalar(raster::clBlack), kThickness, cv::LINE_8);
  return picture;
}

raster::Surface SurfaceOf(const cv::Mat& picture) {
  raster::Surface surface(picture.cols, picture.rows);
  for (int y = 0; y < picture.rows; ++y) {
    std::memcpy(surface.Row(y), picture.ptr(y), picture.cols * sizeof(raster::Pixel));
  }
  return surface;
}

std::int64_t DifferingPixels(const raster::Surface& ours, const cv::Mat& theirs) {
  std::int64_t count = 0;
  for (int y = 0; y < theirs.rows; ++y) {
    const auto* their_row = theirs.ptr<raster::Pixel>(y);
    for (int x = 0; x < theirs.cols; ++x) count += ours.Row(y)[x] != their_row[x];
  }
  return count;
}

// Empty when the fill paints what our fill paints on the same picture, fill after fill as the
// paints alternate; otherwise what differs.
std::string DifferenceFromOurs(const cv::Mat& picture, const Fill& fill) {
  raster::Surface surface = SurfaceOf(picture);
  raster::RasterCanvas canvas(surface);
  cv::Mat theirs = picture.clone();
  cv::Mat words = Words(theirs);
  for (int i = 0; i < 2; ++i) {
    canvas.SetBrushColor(kFillPaints[i]);
    canvas.FloodFill(kFillSeedX, kFillSeedY, raster::clBlack);
    fill(words, raster::ToPixel(kFillPaints[i]));
    const std::int64_t wrong = DifferingPixels(surface, theirs);
    if (wrong > 0) {
      return "wrong picture: " + std::to_string(wrong) + " pixels unlike ours after fill " +
             std::to_string(i + 1);
    }
  }
  return {};
}

void TimeFills(benchmark::State& state, cv::Mat picture, int fills, const Fill& fill) {
  const std::string difference = DifferenceFromOurs(picture, fill);
  if (!difference.empty()) state.SetLabel(difference);
  cv::Mat words = Words(picture);
  for (auto _ : state) {
    for (int i = 0; i < fills; ++i) fill(words, raster::ToPixel(kFillPaints[i % 2]));
    benchmark::DoNotOptimize(picture.data);
  }
}

void MaskedFills(benchmark::State& state, cv::Mat picture, int fills) {
  MaskedBorderFill masked(picture.size());
  TimeFills(state, picture, fills, [&masked](cv::Mat& words, raster::Pixel paint) {
    masked.Fill(words, kSeed, kBorder, paint);
  });
}

void PlainFills(benchmark::State& state, cv::Mat picture, int fills) {
  TimeFills(state, picture, fills,
            [](cv::Mat& words, raster::Pixel paint) { PlainFill(words, kSeed, paint); });
}

const bool registered = [] {
  Register("surface_fills/OpenCV",
           [](benchmark::State& state) { MaskedFills(state, WhitePicture(), kSurfaceFills); });
  Register("surface_fills/OpenCV_plain",
           [](benchmark::State& state) { PlainFills(state, WhitePicture(), kSurfaceFills); });
  Register("circle_fills/OpenCV",
           [](benchmark::State& state) { MaskedFills(state, CirclePicture(), kCircleFills); });
  Register("circle_fills/OpenCV_plain",
           [](benchmark::State& state) { PlainFills(state, CirclePicture(), kCircleFills); });
  return true;
}();

}  // namespace
}  // namespace konturin::bench
