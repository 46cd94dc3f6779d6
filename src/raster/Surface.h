#pragma once

#include <cstdint>
#include <vector>

#include "raster/CacheLineAllocator.h"
#include "raster/Color.h"

namespace konturin::raster {

// A width x height buffer of 32-bit pixels (0xFFRRGGBB), rows packed without padding.
// An empty surface (0 x 0) is valid: every operation on it draws nothing.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);
  Surface(const Surface&) = default;
  Surface& operator=(const Surface&) = default;
  // A surface moved from is left empty (0 x 0), never with a size its pixels do not have.
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // Changes the size; the contents are unspecified afterwards (callers erase).
  void Resize(int width, int height);

  // Every pixel takes the colour: what a repaint does before the pass runs.
  void Erase(TGraphicsColor color);

  TGraphicsColor ColorAt(int x, int y) const { return ToColor(Row(y)[x]); }

  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel* Bits() { return pixels_.data(); }
  const Pixel* Bits() const { return pixels_.data(); }
  int BytesPerLine() const { return width_ * static_cast<int>(sizeof(Pixel)); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel, CacheLineAllocator<Pixel>> pixels_;
};

}  // namespace konturin::raster
