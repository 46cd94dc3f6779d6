// Workloads 1 to 4 and 7 with QPainter on a QImage: what a Qt user would pick instead. Aliased
// (QPainter's default), pen width 3 with round caps and joins. QPainter has no flood fill, so it
// sits out workloads 5 and 6.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <vector>

#include "common/Figures.h"
#include "common/HugeFigures.h"
#include "common/Registration.h"

namespace konturin::bench {
namespace {

struct Blank {
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  Blank() { image.fill(Qt::white); }
};

void SetUp(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
}

// Runs `draw` on a painter that lives as long as the benchmark, as a paint event's would.
template <typename Draw>
void Run(benchmark::State& state, Draw draw) {
  Blank blank;
  QPainter painter(&blank.image);
  SetUp(painter);
  for (auto _ : state) {
    draw(painter);
    benchmark::DoNotOptimize(blank.image.constBits());
  }
}

void Lines(benchmark::State& state) {
  Run(state, [](QPainter& painter) {
    for (const Segment& s : HundredPixelLines()) painter.drawLine(s.x1, s.y1, s.x2, s.y2);
  });
}

void CirclesBench(benchmark::State& state) {
  Run(state, [](QPainter& painter) {
    for (const CircleFigure& c : Circles()) painter.drawEllipse(QPoint(c.x, c.y), c.r, c.r);
  });
}

void Ellipses(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  Run(state, [&boxes](QPainter& painter) {
    for (const BoxFigure& b : boxes) {
      painter.drawEllipse(QRect(QPoint(b.x1, b.y1), QPoint(b.x2, b.y2)).normalized());
    }
  });
}

void Rectangles(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  Run(state, [&boxes](QPainter& painter) {
    for (const BoxFigure& b : boxes) {
      // QRect's right edge is one less than x + width; drawRect strokes x..x + width.
      painter.drawRect(QRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1));
    }
  });
}

// Workload 7: the picture is judged with a pixel of slack, then the figure timed.
template <typename Draw>
void Huge(benchmark::State& state, Draw draw, Verdict (*check)(const PaintedAt&)) {
  Blank blank;
  {
    QPainter painter(&blank.image);
    SetUp(painter);
    draw(painter);
  }
  const QImage& image = blank.image;
  state.SetLabel(
      check([&](int x, int y) { return image.pixel(x, y) != qRgb(255, 255, 255); }).text);
  Run(state, draw);
}

// The integer overloads would overflow computing 2r, so the huge circles go through qreal.
void DrawHugeCircle(QPainter& painter) {
  painter.drawEllipse(QPointF(kHugeCentreX, kHugeCentreY), kHugeRadius, kHugeRadius);
}

void DrawCrossingCircle(QPainter& painter) {
  painter.drawEllipse(QPointF(kCrossingCentreX, kCrossingCentreY), kCrossingRadius,
                      kCrossingRadius);
}

void DrawDiagonal(QPainter& painter) {
  painter.drawLine(kMinCoordinate, kMinCoordinate, kMaxCoordinate, kMaxCoordinate);
}

const bool registered = [] {
  Register("lines/QPainter", Lines);
  Register("circles/QPainter", CirclesBench);
  Register("ellipses/QPainter", [](benchmark::State& s) { Ellipses(s, EllipseBoxes()); });
  Register("ellipses_across/QPainter",
           [](benchmark::State& s) { Ellipses(s, EllipseBoxesAcross()); });
  Register("rectangles/QPainter", [](benchmark::State& s) { Rectangles(s, RectangleBoxes()); });
  Register("rectangles_across/QPainter",
           [](benchmark::State& s) { Rectangles(s, RectangleBoxesAcross()); });
  Register("huge_circle/QPainter",
           [](benchmark::State& state) { Huge(state, DrawHugeCircle, CheckHugeCircle); });
  Register("crossing_circle/QPainter", [](benchmark::State& state) {
    Huge(state, DrawCrossingCircle,
         [](const PaintedAt& p) { return CheckCrossingCircle(p, Slack::Peer); });
  });
  Register("huge_line/QPainter", [](benchmark::State& state) {
    Huge(state, DrawDiagonal, [](const PaintedAt& p) { return CheckDiagonal(p, Slack::Peer); });
  });
  return true;
}();

}  // namespace
}  // namespace konturin::bench
