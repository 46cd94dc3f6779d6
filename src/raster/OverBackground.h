#pragma once

#include <cstdint>

#include "raster/Color.h"

namespace konturin::raster {

// A pixel of a picture with transparency (0xAARRGGBB, not premultiplied) as it shows laid on
// the background: a target picture saved with a transparent background then compares as if it
// had been drawn on the surface's own.
constexpr Pixel OverBackground(std::uint32_t argb, TGraphicsColor background) {
  const std::uint32_t alpha = argb >> 24;
  const Pixel under = ToPixel(background);
  Pixel shown = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t top = (argb >> shift) & 0xFFu;
    const std::uint32_t bottom = (under >> shift) & 0xFFu;
    shown |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
  }
  return shown;
}

}  // namespace konturin::raster
