#pragma once

#include <cstdint>

#include "raster/Color.h"

namespace konturin::raster {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

enum class BrushStyle { Solid, Clear };

// What the drawing pass draws on: a pen, a brush, a current point and seven operations.
// Coordinates may be anywhere in the 32-bit range; what falls outside the surface is cut off.
// RasterCanvas draws into a Surface; tests and benchmarks put their own canvases in its place.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenWidth(int width) = 0;
  virtual void SetPenColor(TGraphicsColor color) = 0;
  virtual void SetBrushStyle(BrushStyle style) = 0;
  // Setting the colour always leaves the brush solid.
  virtual void SetBrushColor(TGraphicsColor color) = 0;

  virtual Point CurrentPoint() const = 0;
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  // A line with the pen from the current point; the current point moves to (x, y).
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
  // MoveTo(x1, y1) then LineTo(x2, y2).
  virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // The full closed arc of the box (x - rx, y - ry)..(x + rx, y + ry), the box computed with
  // 32-bit wrap-around and then ordered. The brush plays no part.
  virtual void EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) = 0;
  // The ellipse inscribed in the box of the two corners, in either order: outline with the pen,
  // inside with the brush (nothing when the brush is hollow).
  virtual void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // The rectangle of the two corners, in either order, corners inclusive: outline with the pen,
  // inside with the brush (nothing when the brush is hollow).
  virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
  // Paints with the brush every pixel 4-connected to (x, y) through pixels whose colour is not
  // `border`. Nothing when the seed is outside the surface or has the border colour.
  virtual void FloodFill(std::int32_t x, std::int32_t y, TGraphicsColor border) = 0;

  // Names the writer of the operations that follow, for a canvas that keeps a record by writer
  // (who wrote each pixel, what each writer drew); every other canvas ignores it.
  virtual void SetWriter(std::uint32_t /*writer*/) {}
};

}  // namespace konturin::raster
