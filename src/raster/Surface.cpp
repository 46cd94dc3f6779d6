#include "raster/Surface.h"

#include <algorithm>

namespace konturin::raster {

Surface::Surface(int width, int height) { Resize(width, height); }

void Surface::Resize(int width, int height) {
  // A surface with no pixels has no rows either, so that every row loop sees an empty range.
  if (width <= 0 || height <= 0) width = height = 0;
  width_ = width;
  height_ = height;
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void Surface::Erase(TGraphicsColor color) {
  std::fill(pixels_.begin(), pixels_.end(), ToPixel(color));
}

}  // namespace konturin::raster
