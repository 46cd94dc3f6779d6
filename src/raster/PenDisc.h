#pragma once

#include <cstdint>
#include <vector>

namespace konturin::raster {

// Wider pens only cost more (a figure's outline row gathers one span per pen row); nothing the
// program draws comes near this.
inline constexpr int kMaxPenWidth = 1024;

// Widths below 1 draw as 1, like a cosmetic pen; widths above kMaxPenWidth as kMaxPenWidth.
int EffectivePenWidth(int width);

// The pen's footprint: the pixel offsets (dx, dy) whose centres lie within width / 2 of the
// pixel's centre, i.e. 4 (dx² + dy²) <= width². For width 3 that is the 3 x 3 square.
class PenDisc {
 public:
  explicit PenDisc(int width = 1);

  int Width() const { return width_; }
  // The largest |dy| of the disc.
  std::int64_t Radius() const { return static_cast<std::int64_t>(half_.size()) - 1; }
  // The largest |dx| of the disc's row dy; |dy| <= Radius().
  std::int64_t HalfWidth(std::int64_t dy) const { return half_[dy < 0 ? -dy : dy]; }

 private:
  int width_;
  std::vector<std::int64_t> half_;
};

}  // namespace konturin::raster
