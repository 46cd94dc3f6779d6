#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// The distance, in pixels, from the centre of (x, y) to the ellipse inscribed in the box
// l..r, t..b (l <= r, t <= b), by the closest-point bisection of D. Eberly ("Distance from a
// Point to an Ellipse"), in long double: accurate to about 2^-60 of the coordinates. A box of
// zero width or height gives the distance to its segment.
long double EllipseDistance(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                            std::int64_t x, std::int64_t y);

// Whether the centre of (x, y) lies strictly inside that ellipse: decided in integers, and in
// long double where the box or the pixel's offset reaches 2^31.
bool InsideEllipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, std::int64_t x,
                   std::int64_t y);

// Counts the pixels that have the colour.
int CountColor(const Surface& surface, TGraphicsColor color);

// A small surface drawn as text, one string a row: '.' is kBackground, 'k' black, 'r' red,
// 'b' blue, 'y' yellow. Rows of other lengths or other letters fail the calling test.
Surface SurfaceOf(const std::vector<std::string>& rows);

}  // namespace konturin::raster::testing
