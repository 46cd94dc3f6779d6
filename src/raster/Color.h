#pragma once

#include <cstdint>

namespace konturin::raster {

// A colour as scripts and the canvas API see it: 0x00BBGGRR, red in the low byte.
using TGraphicsColor = std::uint32_t;

inline constexpr TGraphicsColor clBlack = 0x000000;
inline constexpr TGraphicsColor clRed = 0x0000FF;
inline constexpr TGraphicsColor clGreen = 0x008000;
inline constexpr TGraphicsColor clYellow = 0x00FFFF;
inline constexpr TGraphicsColor clBlue = 0xFF0000;
inline constexpr TGraphicsColor clFuchsia = 0xFF00FF;
inline constexpr TGraphicsColor clAqua = 0xFFFF00;
inline constexpr TGraphicsColor clWhite = 0xFFFFFF;

// Pixels in memory are 0xFFRRGGBB, the layout of QImage::Format_RGB32, so the desktop program
// can show a surface without converting it.
using Pixel = std::uint32_t;

// 0x..RRGGBB <-> 0x00BBGGRR: the one byte order conversion between the canvas API and the
// rest of the world (pixels, Qt's colours, RRGGBB as people write it). The top byte is dropped.
constexpr std::uint32_t SwapRedBlue(std::uint32_t c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr Pixel ToPixel(TGraphicsColor c) { return 0xFF000000u | SwapRedBlue(c); }

constexpr TGraphicsColor ToColor(Pixel p) { return SwapRedBlue(p); }

}  // namespace konturin::raster
