#pragma once

#include <cstdint>

#include "raster/Canvas.h"

namespace konturin::bench {

// A canvas that draws nothing: with it, a pass costs only the interpreting. It keeps the
// current point, as a real canvas must.
class NullCanvas final : public raster::Canvas {
 public:
  void SetPenWidth(int) override {}
  void SetPenColor(raster::TGraphicsColor) override {}
  void SetBrushStyle(raster::BrushStyle) override {}
  void SetBrushColor(raster::TGraphicsColor) override {}
  raster::Point CurrentPoint() const override { return current_; }
  void MoveTo(std::int32_t x, std::int32_t y) override { current_ = {x, y}; }
  void LineTo(std::int32_t x, std::int32_t y) override { current_ = {x, y}; }
  void Line(std::int32_t, std::int32_t, std::int32_t x2, std::int32_t y2) override {
    current_ = {x2, y2};
  }
  void EllipseC(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void FloodFill(std::int32_t, std::int32_t, raster::TGraphicsColor) override {}

 private:
  raster::Point current_;
};

}  // namespace konturin::bench
