#pragma once

#include <cstdint>

#include "raster/Color.h"

namespace konturin::raster {

// The border fill's look at pixels many at a time. Colours are compared without the top byte:
// `border` is 0x00RRGGBB.

// The bits of a pixel that hold its colour.
inline constexpr Pixel kRgbMask = 0x00FFFFFFu;

// Pixels per block: one word of the fill's reached mask.
inline constexpr int kBlockPixels = 64;

// One way of scanning, as fast as some processors allow; every way gives the same results.
struct BorderScanner {
  // Bit i is set when pixels[i] has the border colour, for i < count <= kBlockPixels.
  std::uint64_t (*border_bits)(const Pixel* pixels, int count, Pixel border);

  // Paints the open run that starts at pixels[from], an open pixel, and returns one past its
  // last pixel. `pixels` is the first pixel of a block, `reached` holds one word a block, and
  // the row ends before pixels[end]; from < kBlockPixels and from < end. A pixel is open unless its bit in `reached` is
  // set or it has the border colour. Unless `ahead` is null, the pixels from `ahead` on, as
  // many as a long run covers, may be fetched into the cache on the way: the row the fill looks
  // at next.
  int (*paint_run)(Pixel* pixels, const std::uint64_t* reached, int from, int end, Pixel border,
                   Pixel paint, const Pixel* ahead);
};

// The scanner this processor runs best, chosen once.
const BorderScanner& BestBorderScanner();

}  // namespace konturin::raster
