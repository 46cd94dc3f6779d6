/*
 * Blends a target picture over the shown one, pixel by pixel, within the area both cover.
 */
#include "raster/TargetLayer.h"

#include <algorithm>

#include "raster/OverBackground.h"

namespace konturin::raster {

void LayTarget(const Surface& target, TGraphicsColor background, Surface& shown) {
  const Pixel blank = ToPixel(background);
  const int width = std::min(target.Width(), shown.Width());
  const int height = std::min(target.Height(), shown.Height());
  for (int y = 0; y < height; ++y) {
    const Pixel* from = target.Row(y);
    Pixel* to = shown.Row(y);
    for (int x = 0; x < width; ++x) {
      if (from[x] == blank || from[x] == to[x]) continue;
      // The mask drops the pixel's own FF top byte, so that the weight 110 can take its place.
      to[x] = OverBackground((kTargetWeight << 24) | (from[x] & 0xFFFFFFu), ToColor(to[x]));
    }
  }
}

}  // namespace konturin::raster
