#include "raster/Surface.h"

#include <algorithm>
#include <utility>

namespace konturin::raster {

Surface::Surface(int width, int height) { Resize(width, height); }

Surface::Surface(Surface&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)) {
  other.pixels_.clear();
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
  }
  return *this;
}

void Surface::Resize(int width, int height) {
  // A surface with no pixels has no rows either, so that every row loop sees an empty range.
  if (width <= 0 || height <= 0) width = height = 0;
  // The pixels first: when their allocation throws, the surface keeps its old size and pixels,
  // so that whoever catches the failure can go on drawing into it.
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  width_ = width;
  height_ = height;
}

void Surface::Erase(TGraphicsColor color) {
  std::fill(pixels_.begin(), pixels_.end(), ToPixel(color));
}

}  // namespace konturin::raster
