#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/Canvas.h"
#include "raster/Color.h"

namespace konturin::script {

// What a line that drew put on the picture, as the canvas was told it: enough, with the line's
// own text, to say in words what the line drew.
enum class Figure { LineFromCurrentPoint, Line, Circle, Ellipse, Rectangle, Fill };

struct DrawnLine {
  std::int32_t line = 0;  // counted from 1
  Figure figure = Figure::Line;
  raster::TGraphicsColor color = raster::clBlack;   // the pen's; for a fill, the brush's
  raster::TGraphicsColor border = raster::clBlack;  // a fill's
  raster::Point from;  // where a line from the current point began, in surface pixels
};

struct DrawnLines {
  std::vector<DrawnLine> first;  // the first lines that drew, in order
  std::int32_t count = 0;        // every line that drew
};

// A canvas that passes every call on to another and notes, for the lines the pass names
// (DrawingPass::NamesWriters), which of them drew and with what. Setting the pen or the point,
// or a comment, draws nothing and is not noted; its effect shows in the lines that follow.
class DrawnLinesCanvas final : public raster::Canvas {
 public:
  // Keeps the first `kept` lines that draw and counts the others.
  DrawnLinesCanvas(raster::Canvas& canvas, std::size_t kept, DrawnLines& drawn);

  void SetPenWidth(int width) override { canvas_.SetPenWidth(width); }
  void SetPenColor(raster::TGraphicsColor color) override;
  void SetBrushStyle(raster::BrushStyle style) override { canvas_.SetBrushStyle(style); }
  void SetBrushColor(raster::TGraphicsColor color) override;
  raster::Point CurrentPoint() const override { return canvas_.CurrentPoint(); }
  void MoveTo(std::int32_t x, std::int32_t y) override { canvas_.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void FloodFill(std::int32_t x, std::int32_t y, raster::TGraphicsColor border) override;
  void SetWriter(std::uint32_t writer) override;

 private:
  // Noted only once the operation is done: a line whose drawing failed is the pass's fault,
  // told as such, and not a figure of the picture.
  void Drew(Figure figure, raster::TGraphicsColor color,
            raster::TGraphicsColor border = raster::clBlack, raster::Point from = {});

  raster::Canvas& canvas_;
  std::size_t kept_;
  DrawnLines& drawn_;
  std::uint32_t writer_ = 0;
  std::uint32_t last_noted_ = 0;
  // Every pass sets the pen before it draws and the brush before it fills.
  raster::TGraphicsColor pen_ = raster::clBlack;
  raster::TGraphicsColor brush_ = raster::clWhite;
};

}  // namespace konturin::script
