/*
 * Stands in for a drawing surface in tests: the drawing and setting operations are turned into
 * text and appended to one list in call order. They all go through Record, which stores the text
 * first and then throws if the operation is the one chosen to fail. MoveTo, LineTo and Line update
 * the current point only after that, so a failing call is listed but does not move the point.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Canvas.h"
#include "raster/Color.h"

namespace konturin::script::testing {

// A canvas that writes down every call as text, e.g. "LineTo(60,80)" or "SetPenColor(0000FF)",
// so a test can compare the whole sequence at once. It keeps a current point like a real
// canvas, and can be told to throw from one operation.
class RecordingCanvas final : public raster::Canvas {
 public:
  std::vector<std::string> calls;
  // Compared with the text before the bracket, so "SetBrushStyle" fails for either style.
  std::string throw_on;  // name of the operation that throws, e.g. "LineTo"; empty: none

  void SetPenWidth(int width) override { Record("SetPenWidth", {width}); }
  void SetPenColor(raster::TGraphicsColor color) override { RecordColor("SetPenColor", color); }
  void SetBrushStyle(raster::BrushStyle style) override {
    Record(style == raster::BrushStyle::Clear ? "SetBrushStyle(Clear)" : "SetBrushStyle(Solid)");
  }
  void SetBrushColor(raster::TGraphicsColor color) override { RecordColor("SetBrushColor", color); }

  // Not recorded, so reading the point does not disturb the compared sequence.
  raster::Point CurrentPoint() const override { return current_; }
  void MoveTo(std::int32_t x, std::int32_t y) override {
    Record("MoveTo", {x, y});
    current_ = {x, y};
  }
  void LineTo(std::int32_t x, std::int32_t y) override {
    Record("LineTo", {x, y});
    current_ = {x, y};
  }
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Record("Line", {x1, y1, x2, y2});
    // A line leaves the current point at its second end; the ellipses, rectangle and fill leave it
    // where it was.
    current_ = {x2, y2};
  }
  void EllipseC(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) override {
    Record("EllipseC", {x, y, rx, ry});
  }
  void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Record("Ellipse", {x1, y1, x2, y2});
  }
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Record("Rectangle", {x1, y1, x2, y2});
  }
  void FloodFill(std::int32_t x, std::int32_t y, raster::TGraphicsColor border) override {
    Record("FloodFill", {x, y}, HexColor(border));
  }

 private:
  static std::string HexColor(raster::TGraphicsColor color) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
    return text;
  }

  void RecordColor(std::string_view name, raster::TGraphicsColor color) {
    Record(std::string(name) + "(" + HexColor(color) + ")");
  }

  // Needs at least one value or a last part. Each part is added with a comma and the final comma
  // becomes the closing bracket: "LineTo(60,80," turns into "LineTo(60,80)". With no parts, the
  // opening bracket would be overwritten instead.
  void Record(std::string_view name, std::initializer_list<std::int64_t> values,
              std::string_view last = {}) {
    std::string call(name);
    call += '(';
    for (const std::int64_t value : values) call += std::to_string(value) + ",";
    if (!last.empty()) call += std::string(last) + ",";
    call.back() = ')';
    Record(std::move(call));
  }

  void Record(std::string call) {
    // Taken before the move below, which gives the text away.
    const std::string name = call.substr(0, call.find('('));
    calls.push_back(std::move(call));
    MaybeThrow(name);
  }

  void MaybeThrow(std::string_view name) const {
    if (!throw_on.empty() && name == throw_on) throw std::runtime_error("canvas failure");
  }

  raster::Point current_;
};

}  // namespace konturin::script::testing
