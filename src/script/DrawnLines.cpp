/*
 * Forwards every call to the wrapped canvas and records, for each script line that draws, its
 * first figure. SetWriter names the current line, the colour setters keep the pen and brush, and
 * each drawing call then passes its figure to Drew, which fills the caller's DrawnLines. That
 * object and the canvas are held by reference, so both must outlive this one.
 */
#include "script/DrawnLines.h"

#include <cstddef>
#include <cstdint>

#include "raster/Canvas.h"
#include "raster/Color.h"

namespace konturin::script {

DrawnLinesCanvas::DrawnLinesCanvas(raster::Canvas& canvas, std::size_t kept, DrawnLines& drawn)
    : canvas_(canvas), kept_(kept), drawn_(drawn) {
  // Nothing is allocated during the pass: a failed allocation there would be the pass's fault.
  drawn_.first.reserve(kept);
}

void DrawnLinesCanvas::SetPenColor(raster::TGraphicsColor color) {
  canvas_.SetPenColor(color);
  pen_ = color;
}

void DrawnLinesCanvas::SetBrushColor(raster::TGraphicsColor color) {
  canvas_.SetBrushColor(color);
  brush_ = color;
}

void DrawnLinesCanvas::LineTo(std::int32_t x, std::int32_t y) {
  // Read before the call below, which moves the current point to the line's end.
  const raster::Point from = canvas_.CurrentPoint();
  canvas_.LineTo(x, y);
  Drew(Figure::LineFromCurrentPoint, pen_, raster::clBlack, from);
}

void DrawnLinesCanvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  canvas_.Line(x1, y1, x2, y2);
  Drew(Figure::Line, pen_);
}

void DrawnLinesCanvas::EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) {
  canvas_.EllipseC(x, y, rx, ry);
  Drew(Figure::Circle, pen_);
}

void DrawnLinesCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  canvas_.Ellipse(x1, y1, x2, y2);
  Drew(Figure::Ellipse, pen_);
}

void DrawnLinesCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2) {
  canvas_.Rectangle(x1, y1, x2, y2);
  Drew(Figure::Rectangle, pen_);
}

void DrawnLinesCanvas::FloodFill(std::int32_t x, std::int32_t y, raster::TGraphicsColor border) {
  canvas_.FloodFill(x, y, border);
  Drew(Figure::Fill, brush_, border);
}

void DrawnLinesCanvas::SetWriter(std::uint32_t writer) {
  canvas_.SetWriter(writer);
  writer_ = writer;
}

void DrawnLinesCanvas::Drew(Figure figure, raster::TGraphicsColor color,
                            raster::TGraphicsColor border, raster::Point from) {
  // A line is one figure however many operations it takes.
  if (writer_ == last_noted_) return;
  // Both numbers start at 0, so drawing before the first SetWriter is not noted.
  last_noted_ = writer_;
  ++drawn_.count;
  if (drawn_.first.size() >= kept_) return;
  drawn_.first.push_back({static_cast<std::int32_t>(writer_), figure, color, border, from});
}

}  // namespace konturin::script
