/*
 * Decides which fills belong to a closed figure by running the script on a canvas that records
 * outlines and fills instead of painting. Each recorded fill is matched to the smallest outline of
 * its border colour around its seed. The two queries read that match from either end, and
 * MoveFigureWithFills turns it into line edits. Each query runs a fresh pass, so its line indices
 * hold only for the script as it stood at that call.
 */
#include "script/FiguresFills.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "raster/Canvas.h"
#include "raster/Int128.h"
#include "script/DrawingPass.h"
#include "script/HandleEdit.h"

namespace konturin::script {
namespace {

struct Outline {
  enum Shape { Circle, Ellipse, Rectangle } shape = Circle;
  std::int32_t line = 0;   // zero-based
  // Kept in 64 bits so that the difference of two 32-bit coordinates, or the 2 * x in Holds,
  // cannot overflow.
  std::int64_t v[4] = {};  // circle: x, y, r; ellipse and rectangle: the two corners
  raster::TGraphicsColor pen = 0;
};

struct Fill {
  std::int32_t line = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;
  raster::TGraphicsColor border = 0;
};

// What a pass at zoom 1 draws, kept as outlines and fills instead of pixels.
class OutlineCanvas final : public raster::Canvas {
 public:
  std::vector<Outline> outlines;
  std::vector<Fill> fills;

  void SetPenWidth(int /*width*/) override {}
  void SetPenColor(raster::TGraphicsColor color) override { pen_ = color; }
  void SetBrushStyle(raster::BrushStyle /*style*/) override {}
  void SetBrushColor(raster::TGraphicsColor /*color*/) override {}
  raster::Point CurrentPoint() const override { return current_; }
  void MoveTo(std::int32_t x, std::int32_t y) override { current_ = {x, y}; }
  void LineTo(std::int32_t x, std::int32_t y) override { current_ = {x, y}; }
  void Line(std::int32_t /*x1*/, std::int32_t /*y1*/, std::int32_t x2, std::int32_t y2) override {
    current_ = {x2, y2};
  }
  void EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t /*ry*/) override {
    // The handler passes one radius twice, so ry adds nothing. A radius of -5 is kept as 5, and
    // widening before the sign is dropped covers the lowest 32-bit value too.
    Add(Outline::Circle, x, y, std::llabs(rx), 0);
  }
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Add(Outline::Ellipse, x1, y1, x2, y2);
  }
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Add(Outline::Rectangle, x1, y1, x2, y2);
  }
  void FloodFill(std::int32_t x, std::int32_t y, raster::TGraphicsColor border) override {
    fills.push_back({line_, x, y, border});
  }
  void SetWriter(std::uint32_t writer) override { line_ = static_cast<std::int32_t>(writer) - 1; }

 private:
  void Add(Outline::Shape shape, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    outlines.push_back({shape, line_, {a, b, c, d}, pen_});
  }

  raster::TGraphicsColor pen_ = raster::clBlack;
  raster::Point current_;
  std::int32_t line_ = 0;
};

// Whether the point lies strictly inside the outline's curve or sides.
bool Holds(const Outline& o, std::int64_t x, std::int64_t y) {
  switch (o.shape) {
    case Outline::Circle: {
      // A difference can approach 2^32 and its square 2^64, too much for an int64. The strict test
      // keeps the curve out: with the centre at 0, 0 and r = 5, the seed 3, 4 gives 25 < 25, so it
      // is not held.
      const raster::Int128 dx = x - o.v[0], dy = y - o.v[1], r = o.v[2];
      return dx * dx + dy * dy < r * r;
    }
    case Outline::Ellipse: {
      const double a = std::fabs(static_cast<double>(o.v[2] - o.v[0]));
      const double b = std::fabs(static_cast<double>(o.v[3] - o.v[1]));
      // A flat box has no inside, and the divisions below need both sides nonzero.
      if (a == 0 || b == 0) return false;
      // Twice the offset from the centre over the width, so the centre is never halved. For a box
      // from 0 to 10, x = 10 gives (20 - 10) / 10 = 1, which is on the curve.
      const double u = static_cast<double>(2 * x - o.v[0] - o.v[2]) / a;
      const double v = static_cast<double>(2 * y - o.v[1] - o.v[3]) / b;
      return u * u + v * v < 1;
    }
    case Outline::Rectangle:
      // The corners may be written in either order.
      return x > std::min(o.v[0], o.v[2]) && x < std::max(o.v[0], o.v[2]) &&
             y > std::min(o.v[1], o.v[3]) && y < std::max(o.v[1], o.v[3]);
  }
  return false;
}

// Serves only to rank outlines, so the shapes must share one scale: a circle with r = 10 and an
// ellipse in a 20 by 20 box both come to about 314.
double Area(const Outline& o) {
  const double w = std::fabs(static_cast<double>(o.v[2] - o.v[0]));
  const double h = std::fabs(static_cast<double>(o.v[3] - o.v[1]));
  switch (o.shape) {
    case Outline::Circle:
      return std::numbers::pi * static_cast<double>(o.v[2]) * static_cast<double>(o.v[2]);
    case Outline::Ellipse:
      return std::numbers::pi * w * h / 4;
    case Outline::Rectangle:
      return w * h;
  }
  return 0;
}

// The outline that bounds the fill: of those drawn before it in its border colour around its
// seed, the smallest, the last of equals. Null when there is none.
const Outline* TightestAround(const OutlineCanvas& drawn, const Fill& fill) {
  // Points into drawn.outlines, so the result is good only while the canvas lives unchanged.
  const Outline* tightest = nullptr;
  double smallest = 0;
  for (const Outline& outline : drawn.outlines) {
    // Stopping here relies on outlines being recorded in ascending line order.
    if (outline.line >= fill.line) break;
    if (outline.pen != fill.border || !Holds(outline, fill.x, fill.y)) continue;
    const double area = Area(outline);
    // With <=, a later outline of equal area replaces the earlier one.
    if (tightest == nullptr || area <= smallest) {
      tightest = &outline;
      smallest = area;
    }
  }
  return tightest;
}

// What a pass at zoom 1 over the lines draws, up to its first faulty line.
OutlineCanvas Outlines(LineSource& lines) {
  OutlineCanvas drawn;
  DrawingPass pass;
  pass.NamesWriters = true;
  pass.DrawOnCanvas(drawn, lines);
  return drawn;
}

}  // namespace

std::vector<std::int32_t> FillsMovingWith(LineSource& lines, std::int32_t figure) {
  const OutlineCanvas drawn = Outlines(lines);
  std::vector<std::int32_t> moving;
  for (const Fill& fill : drawn.fills) {
    const Outline* bounding = TightestAround(drawn, fill);
    if (bounding != nullptr && bounding->line == figure) moving.push_back(fill.line);
  }
  return moving;
}

// Also empty when the line is no fill or the pass stopped before reaching it.
std::optional<std::int32_t> FigureOfFill(LineSource& lines, std::int32_t fill) {
  const OutlineCanvas drawn = Outlines(lines);
  for (const Fill& drawn_fill : drawn.fills) {
    if (drawn_fill.line != fill) continue;
    const Outline* bounding = TightestAround(drawn, drawn_fill);
    if (bounding == nullptr) return std::nullopt;
    return bounding->line;
  }
  return std::nullopt;
}

std::optional<std::vector<LineEdit>> MoveFigureWithFills(LineSource& lines, std::int32_t figure,
                                                         Step step) {
  const std::vector<std::int32_t> fills = FillsMovingWith(lines, figure);
  std::vector<LineEdit> edits;
  // Must come before lines.Line, which needs a valid index.
  if (figure < 0 || figure >= lines.Count()) return std::nullopt;
  auto moved = MoveFigure(lines.Line(figure), step);
  if (!moved) return std::nullopt;
  edits.push_back({figure, std::move(*moved)});
  for (const std::int32_t fill : fills) {
    moved = MoveFigure(lines.Line(fill), step);
    // One failure drops the edits already gathered. With a centre at x = 2147483640, r = 10 and a
    // seed at x = 2147483645, a step of 3 leaves the centre in range but not the seed, so neither
    // line moves.
    if (!moved) return std::nullopt;
    edits.push_back({fill, std::move(*moved)});
  }
  return edits;
}

}  // namespace konturin::script
