#pragma once

#include <algorithm>
#include <cstdint>

namespace konturin::raster {

// A figure's box with its corners ordered; 64-bit so that l + r and r - l cannot overflow.
struct Box {
  std::int64_t l = 0;
  std::int64_t t = 0;
  std::int64_t r = 0;
  std::int64_t b = 0;
};

inline Box OrderedBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace konturin::raster
