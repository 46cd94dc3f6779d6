#pragma once

#include <cstdint>
#include <vector>

#include "raster/Canvas.h"
#include "raster/EllipseRaster.h"
#include "raster/FloodFill.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Everything a RasterCanvas keeps from one operation to the next, apart from its surface and
// its buffers: enough to take up drawing on another canvas exactly where this one stands.
struct CanvasState {
  int pen_width = 1;
  TGraphicsColor pen_color = clBlack;
  BrushStyle brush_style = BrushStyle::Solid;
  TGraphicsColor brush_color = clWhite;
  Point current;
  friend bool operator==(const CanvasState&, const CanvasState&) = default;
};

// The canvas that paints pixels: aliased, exact colours, closed outlines, a bounded fill.
// At creation: pen width 1, pen black, brush solid white, current point (0, 0).
// Pen widths below 1 draw as 1 and above kMaxPenWidth as kMaxPenWidth; PenWidth() reports the
// width as set. Buffers are kept between operations, so drawing does not allocate once warm.
class RasterCanvas final : public Canvas {
 public:
  explicit RasterCanvas(Surface& surface);

  void SetPenWidth(int width) override;
  void SetPenColor(TGraphicsColor color) override;
  void SetBrushStyle(BrushStyle style) override;
  void SetBrushColor(TGraphicsColor color) override;

  Point CurrentPoint() const override { return current_; }
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) override;
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void FloodFill(std::int32_t x, std::int32_t y, TGraphicsColor border) override;

  int PenWidth() const { return pen_width_; }
  TGraphicsColor PenColor() const { return pen_color_; }
  BrushStyle GetBrushStyle() const { return brush_style_; }
  TGraphicsColor BrushColor() const { return brush_color_; }

  CanvasState State() const;
  void SetState(const CanvasState& state);

  // While `writers` is set, every pixel an operation writes, whether or not its colour changes,
  // also takes the current writer's number in `writers`: a surface of this canvas's size whose
  // pixels are numbers, not colours. Null stops the record.
  void RecordWriters(Surface* writers) { writers_ = writers; }
  void SetWriter(std::uint32_t writer) override { writer_ = writer; }

 private:
  Ink InkOf(TGraphicsColor color) const;

  Surface& surface_;
  int pen_width_ = 1;
  TGraphicsColor pen_color_ = clBlack;
  BrushStyle brush_style_ = BrushStyle::Solid;
  TGraphicsColor brush_color_ = clWhite;
  Point current_;
  PenDisc pen_disc_{1};
  EllipseRaster ellipses_;
  FloodFiller filler_;
  Surface* writers_ = nullptr;
  std::uint32_t writer_ = 0;
};

}  // namespace konturin::raster
