/*
 * Turns drawing calls into painted pixels: the canvas keeps the pen, brush and current point, and
 * passes each shape's geometry on to the line, ellipse, rectangle or fill code. Lines, outlines
 * and frames take the pen's colour and disc, interiors and fills the brush's colour. Shapes carry
 * the record of writers along in their ink, while a flood fill adds itself to it afterwards.
 */
#include "raster/RasterCanvas.h"

#include <cstdint>

#include "raster/Box.h"
#include "raster/LineRaster.h"
#include "raster/RectangleRaster.h"

namespace konturin::raster {

namespace {

// The circle's box is computed the way 32-bit integer code computes it: wrapping around.
std::int32_t Wrapped(std::int64_t value) {
  // Going through unsigned drops the high bits: 2147483648 becomes -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

RasterCanvas::RasterCanvas(Surface& surface) : surface_(surface) {}

void RasterCanvas::SetPenWidth(int width) {
  pen_width_ = width;
  // The disc is rebuilt only when the effective width changes; going from 1 to 0 keeps it.
  if (EffectivePenWidth(width) != pen_disc_.Width()) pen_disc_ = PenDisc(width);
}

void RasterCanvas::SetPenColor(TGraphicsColor color) { pen_color_ = color; }

void RasterCanvas::SetBrushStyle(BrushStyle style) { brush_style_ = style; }

// Choosing a colour also makes the brush solid, so a Clear style has to be set after the colour.
void RasterCanvas::SetBrushColor(TGraphicsColor color) {
  brush_color_ = color;
  brush_style_ = BrushStyle::Solid;
}

CanvasState RasterCanvas::State() const {
  return {pen_width_, pen_color_, brush_style_, brush_color_, current_};
}

// The width goes through its setter so that the disc follows it. The brush's fields are set
// directly, since SetBrushColor would turn a Clear brush solid.
void RasterCanvas::SetState(const CanvasState& state) {
  SetPenWidth(state.pen_width);
  pen_color_ = state.pen_color;
  brush_style_ = state.brush_style;
  brush_color_ = state.brush_color;
  current_ = state.current;
}

void RasterCanvas::MoveTo(std::int32_t x, std::int32_t y) { current_ = {x, y}; }

// The record of writers takes every span a figure paints: the figures' pixels do not depend on
// their colours.
Ink RasterCanvas::InkOf(TGraphicsColor color) const {
  return {surface_, ToPixel(color), writers_, writer_};
}

void RasterCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const Point end{x, y};
  // The segment starts at the old current point, so that moves only after painting.
  PaintCapsule(InkOf(pen_color_), current_, end, pen_disc_);
  current_ = end;
}

void RasterCanvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

void RasterCanvas::EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) {
  const std::int64_t cx = x;
  const std::int64_t cy = y;
  const Box box =
      OrderedBox(Wrapped(cx - rx), Wrapped(cy - ry), Wrapped(cx + rx), Wrapped(cy + ry));
  ellipses_.PaintOutline(InkOf(pen_color_), box, pen_disc_);
}

void RasterCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const Box box = OrderedBox(x1, y1, x2, y2);
  // The interior goes first, so that the outline covers it where they overlap.
  if (brush_style_ == BrushStyle::Solid) ellipses_.PaintInterior(InkOf(brush_color_), box);
  ellipses_.PaintOutline(InkOf(pen_color_), box, pen_disc_);
}

void RasterCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const Box box = OrderedBox(x1, y1, x2, y2);
  if (brush_style_ == BrushStyle::Solid) PaintBoxArea(InkOf(brush_color_), box);
  PaintFrame(InkOf(pen_color_), box, pen_disc_);
}

void RasterCanvas::FloodFill(std::int32_t x, std::int32_t y, TGraphicsColor border) {
  if (brush_style_ == BrushStyle::Clear) return;
  filler_.Fill(surface_, x, y, border, ToPixel(brush_color_));
  // Must follow Fill, whose result the filler still holds: it is painted again into the record,
  // with the writer's number for a colour.
  if (writers_ != nullptr) filler_.PaintFilled(*writers_, writer_);
}

}  // namespace konturin::raster
