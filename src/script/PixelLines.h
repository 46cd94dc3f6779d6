#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/Surface.h"

namespace konturin::script {

// For every pixel of a pass's surface, the line whose drawing wrote it last (whether or not it
// changed the pixel's colour), numbered from 1 as messages number them; 0 where no line wrote.
class PixelLines {
 public:
  int Width() const { return numbers_.Width(); }
  int Height() const { return numbers_.Height(); }

  // 0 also for a point off the record.
  std::int32_t LineAt(std::int64_t x, std::int64_t y) const {
    if (!numbers_.Contains(x, y)) return 0;
    return static_cast<std::int32_t>(numbers_.Row(static_cast<int>(y))[x]);
  }

  // The numbers row by row, Width() x Height() of them, rows packed: the record as a whole, for
  // handing it on.
  const std::uint32_t* Bits() const { return numbers_.Bits(); }

  // For the pass: the record of a surface of this size, every pixel 0.
  raster::Surface& Start(int width, int height) {
    if (numbers_.Width() != width || numbers_.Height() != height) numbers_.Resize(width, height);
    std::fill_n(numbers_.Bits(), static_cast<std::size_t>(width) * height, 0);
    return numbers_;
  }

 private:
  raster::Surface numbers_;  // its pixels are line numbers, not colours
};

}  // namespace konturin::script
