// Workloads 1 to 4 and 7 with OpenCV: thickness 3, LINE_8, on its usual 8-bit BGR image. The
// fills of workloads 5 and 6 are in OpenCvFillBench.cpp.

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "common/Figures.h"
#include "common/HugeFigures.h"
#include "common/Registration.h"

namespace konturin::bench {
namespace {

const cv::Scalar kWhite(255, 255, 255);
const cv::Scalar kBlack(0, 0, 0);
constexpr int kThickness = 3;

// Ours draws on one thread; so does OpenCV here.
cv::Mat BlankImage() {
  cv::setNumThreads(1);
  return cv::Mat(kHeight, kWidth, CV_8UC3, kWhite);
}

// The image is made once and not cleared between iterations, so each one draws the same black
// figures over themselves and blanking is not timed.
void Lines(benchmark::State& state) {
  cv::Mat image = BlankImage();
  for (auto _ : state) {
    for (const Segment& s : HundredPixelLines()) {
      cv::line(image, {s.x1, s.y1}, {s.x2, s.y2}, kBlack, kThickness, cv::LINE_8);
    }
    benchmark::DoNotOptimize(image.data);
  }
}

void CirclesBench(benchmark::State& state) {
  cv::Mat image = BlankImage();
  for (auto _ : state) {
    for (const CircleFigure& c : Circles()) {
      cv::circle(image, {c.x, c.y}, c.r, kBlack, kThickness, cv::LINE_8);
    }
    benchmark::DoNotOptimize(image.data);
  }
}

void Ellipses(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  cv::Mat image = BlankImage();
  for (auto _ : state) {
    for (const BoxFigure& b : boxes) {
      // The boxes are an even number of pixels wide and high, so centre and axes are whole.
      const cv::Point centre((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
      // Absolute spans, because cv::ellipse rejects negative axes: x1 = 10 and x2 = 30, or the two
      // swapped, give centre 20 and half-width 10.
      const cv::Size axes(std::abs(b.x2 - b.x1) / 2, std::abs(b.y2 - b.y1) / 2);
      // No rotation, and an arc from 0 to 360 degrees for the whole outline.
      cv::ellipse(image, centre, axes, 0, 0, 360, kBlack, kThickness, cv::LINE_8);
    }
    benchmark::DoNotOptimize(image.data);
  }
}

void Rectangles(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  cv::Mat image = BlankImage();
  for (auto _ : state) {
    for (const BoxFigure& b : boxes) {
      // The corners lie on the middle of the stroke, so a thickness of 3 reaches one pixel beyond
      // the box on each side.
      cv::rectangle(image, {b.x1, b.y1}, {b.x2, b.y2}, kBlack, kThickness, cv::LINE_8);
    }
    benchmark::DoNotOptimize(image.data);
  }
}

// Draws the figure once before timing and hands `check` a test for painted pixels; the verdict's
// text becomes the label, and the figure is timed whatever the verdict. `check` is a plain
// function pointer, so lambdas passed for it can capture nothing.
template <typename Draw>
void Huge(benchmark::State& state, Draw draw, Verdict (*check)(const PaintedAt&)) {
  cv::Mat image = BlankImage();
  draw(image);
  // Painted means any colour but the background, so this white has to match kWhite. The test takes
  // x first but at() takes the row first: (10, 20) reads row 20, column 10.
  state.SetLabel(check([&](int x, int y) {
                   return image.at<cv::Vec3b>(y, x) != cv::Vec3b(255, 255, 255);
                 }).text);
  for (auto _ : state) {
    draw(image);
    benchmark::DoNotOptimize(image.data);
  }
}

void DrawHugeCircle(cv::Mat& image) {
  cv::circle(image, {kHugeCentreX, kHugeCentreY}, kHugeRadius, kBlack, kThickness, cv::LINE_8);
}

void DrawCrossingCircle(cv::Mat& image) {
  cv::circle(image, {kCrossingCentreX, kCrossingCentreY}, kCrossingRadius, kBlack, kThickness,
             cv::LINE_8);
}

void DrawDiagonal(cv::Mat& image) {
  cv::line(image, {kMinCoordinate, kMinCoordinate}, {kMaxCoordinate, kMaxCoordinate}, kBlack,
           kThickness, cv::LINE_8);
}

// Runs while statics are initialised, so the names are registered before main runs the benchmarks.
const bool registered = [] {
  Register("lines/OpenCV", Lines);
  Register("circles/OpenCV", CirclesBench);
  // The boxes are fetched once, as an argument, before the timed loop starts.
  Register("ellipses/OpenCV", [](benchmark::State& s) { Ellipses(s, EllipseBoxes()); });
  Register("ellipses_across/OpenCV",
           [](benchmark::State& s) { Ellipses(s, EllipseBoxesAcross()); });
  Register("rectangles/OpenCV", [](benchmark::State& s) { Rectangles(s, RectangleBoxes()); });
  Register("rectangles_across/OpenCV",
           [](benchmark::State& s) { Rectangles(s, RectangleBoxesAcross()); });
  Register("huge_circle/OpenCV",
           [](benchmark::State& state) { Huge(state, DrawHugeCircle, CheckHugeCircle); });
  Register("crossing_circle/OpenCV", [](benchmark::State& state) {
    // The check takes a second argument, so a lambda fixes it to Slack::Peer to fit the
    // one-argument pointer.
    Huge(state, DrawCrossingCircle,
         [](const PaintedAt& p) { return CheckCrossingCircle(p, Slack::Peer); });
  });
  Register("huge_line/OpenCV", [](benchmark::State& state) {
    Huge(state, DrawDiagonal, [](const PaintedAt& p) { return CheckDiagonal(p, Slack::Peer); });
  });
  return true;
}();

}  // namespace
}  // namespace konturin::bench
