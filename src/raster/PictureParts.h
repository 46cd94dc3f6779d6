#pragma once

#include <cstdint>
#include <vector>

#include "raster/Color.h"
#include "raster/Surface.h"

namespace konturin::raster {

// A picture's parts: its areas of one colour, 4-connected, that are not the background. They
// are the figures' outlines and fills as the eye sees them: a ring is one part, the fill inside
// it another, an eye on that fill a third.
class PictureParts {
 public:
  static constexpr std::int32_t kNone = -1;

  PictureParts() = default;
  PictureParts(const Surface& picture, TGraphicsColor background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(sizes_.size()); }
  // The part pixel (x, y) belongs to, kNone for the background; (x, y) within the picture.
  std::int32_t PartAt(int x, int y) const {
    return labels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
  }
  std::int64_t Size(int part) const { return sizes_[part]; }
  // The part's colour as a pixel's colour bits (0x00RRGGBB).
  Pixel ColourOf(int part) const { return colours_[part]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::int32_t> labels_;
  std::vector<std::int64_t> sizes_;
  std::vector<Pixel> colours_;
};

}  // namespace konturin::raster
