#include "raster/RasterTestKit.h"

namespace konturin::raster::testing {

std::string Picture(const Surface& surface, TGraphicsColor ink) {
  std::string text;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) text += surface.ColorAt(x, y) == ink ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string ReferencePicture(int width, int height,
                             const std::function<bool(std::int64_t, std::int64_t)>& painted) {
  std::string text;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) text += painted(x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

bool WithinPen(std::int64_t x, std::int64_t y, Point a, Point b, int width) {
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  const std::int64_t px = x - a.x;
  const std::int64_t py = y - a.y;
  const std::int64_t len2 = dx * dx + dy * dy;
  const std::int64_t dot = px * dx + py * dy;
  const std::int64_t w2 = static_cast<std::int64_t>(width) * width;
  if (len2 == 0 || dot <= 0) return 4 * (px * px + py * py) <= w2;
  if (dot >= len2) {
    const std::int64_t qx = x - b.x;
    const std::int64_t qy = y - b.y;
    return 4 * (qx * qx + qy * qy) <= w2;
  }
  // The nearest point is a + (dot / len2) d; scaled by len2 to stay in integers.
  const std::int64_t ex = len2 * px - dot * dx;
  const std::int64_t ey = len2 * py - dot * dy;
  return 4 * (ex * ex + ey * ey) <= w2 * len2 * len2;
}

int CountColor(const Surface& surface, TGraphicsColor color) {
  int count = 0;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) count += surface.ColorAt(x, y) == color;
  }
  return count;
}

}  // namespace konturin::raster::testing
