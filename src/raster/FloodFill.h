#pragma once

#include <cstdint>
#include <vector>

#include "raster/BorderScan.h"
#include "raster/Color.h"
#include "raster/ReachedBits.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Border-mode flood fill: 4-connected scanline spans on an explicit stack. Pixels already
// reached are remembered in a bit mask apart from their colour, so the fill passes through
// pixels that already have its colour and still ends when its colour equals the border colour.
// The mask and the stack are kept between fills.
class FloodFiller {
 public:
  FloodFiller() : FloodFiller(BestBorderScanner()) {}
  // Scans with `scanner`, which must outlive the filler.
  explicit FloodFiller(const BorderScanner& scanner) : scanner_(scanner) {}

  // Paints every pixel 4-connected to (x, y) through pixels whose colour is not `border`.
  // Nothing when (x, y) is off the surface or has the border colour.
  void Fill(Surface& surface, std::int64_t x, std::int64_t y, TGraphicsColor border, Pixel paint);

  // Paints with `pixel`, on a surface of the last fill's size, exactly the pixels that fill
  // painted: how a second layer learns what a fill wrote, which its colours cannot tell.
  void PaintFilled(Surface& target, Pixel pixel) const;

 private:
  // A run of row y - dy, x1..x2, that has been painted; row y beside it is still to be looked at.
  struct Pending {
    int y;
    int x1;
    int x2;
    int dy;
  };

  class Pass;

  const BorderScanner& scanner_;
  ReachedBits reached_;
  std::vector<Pending> pending_;
  bool filled_ = false;  // whether the mask holds the last fill's pixels
};

}  // namespace konturin::raster
