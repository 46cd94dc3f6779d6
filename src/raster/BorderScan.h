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

// Bit i is set when pixels[i] has the border colour, for i < count <= kBlockPixels.
std::uint64_t BorderBits(const Pixel* pixels, int count, Pixel border);

// Paints the open run from the start of `pixels`, the first pixel of a block, through at most
// `blocks` blocks, and returns its length. A pixel is open unless its bit in `reached` (one
// word a block) is set or it has the border colour. Unless `ahead` is null, the pixels from
// `ahead` on, as many as the run covers, are fetched into the cache on the way: the row the
// fill looks at next.
int PaintOpenRun(Pixel* pixels, const std::uint64_t* reached, int blocks, Pixel border, Pixel paint,
                 const Pixel* ahead);

}  // namespace konturin::raster
