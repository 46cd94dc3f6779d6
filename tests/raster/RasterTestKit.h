#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "raster/Canvas.h"
#include "raster/Surface.h"

namespace konturin::raster::testing {

inline constexpr TGraphicsColor kBackground = 0xC0C0C0;
inline constexpr TGraphicsColor kInk = clBlack;

// The surface as text: '#' where the pixel has `ink`, '.' elsewhere; one line per row.
// Comparing pictures makes a failing test show where the pixels differ.
std::string Picture(const Surface& surface, TGraphicsColor ink = kInk);

// The picture of the pixels for which `painted(x, y)` holds, on a width x height surface.
std::string ReferencePicture(int width, int height,
                             const std::function<bool(std::int64_t, std::int64_t)>& painted);

// The geometric rule for a pen of the given width, computed from the nearest point of the
// segment: the centre of (x, y) lies within width / 2 of the segment a-b. Exact while
// all coordinates stay within a few hundred of each other.
bool WithinPen(std::int64_t x, std::int64_t y, Point a, Point b, int width);

// Counts the pixels that have the colour.
int CountColor(const Surface& surface, TGraphicsColor color);

}  // namespace konturin::raster::testing
