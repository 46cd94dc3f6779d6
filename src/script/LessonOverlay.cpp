/*
 * Blends lesson aids straight into a surface's pixels: grid lines that push a pixel towards its
 * inverse, and a faint copy of a target picture. Both go through Mixed, which weighs two colours
 * channel by channel and returns an opaque pixel. The old pixels are not kept, so drawing twice on
 * the same surface blends twice.
 */
#include "script/LessonOverlay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace konturin::script {
namespace {

constexpr raster::Pixel kColorBits = 0x00FFFFFFu;

raster::Pixel Mixed(raster::Pixel from, raster::Pixel to, int weight) {
  raster::Pixel mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFFu);
    const int b = static_cast<int>((to >> shift) & 0xFFu);
    // Adding 127 rounds to the nearest step, and equal channels stay as they are. The weight must
    // lie in 0 to 255: channels 0 and 255 at weight 96 give (24480 + 127) / 255 = 96.
    mixed |= static_cast<raster::Pixel>((a * (255 - weight) + b * weight + 127) / 255) << shift;
  }
  return mixed;
}

raster::Pixel OnGridLine(raster::Pixel pixel, bool strong) {
  return Mixed(pixel, ~pixel, strong ? kStrongGridWeight : kGridWeight);
}

}  // namespace

void DrawGridLines(raster::Surface& shown, const SurfaceGrid& grid) {
  // Where lines cross, the pixel is marked once, by the horizontal line.
  std::vector<char> on_line(static_cast<std::size_t>(std::max(shown.Height(), 0)), 0);
  for (const GridLine& line : grid.horizontal) {
    if (line.pixel < 0 || line.pixel >= shown.Height()) continue;
    on_line[static_cast<std::size_t>(line.pixel)] = 1;
    raster::Pixel* row = shown.Row(line.pixel);
    for (int x = 0; x < shown.Width(); ++x) row[x] = OnGridLine(row[x], line.strong);
  }
  for (const GridLine& line : grid.vertical) {
    if (line.pixel < 0 || line.pixel >= shown.Width()) continue;
    for (int y = 0; y < shown.Height(); ++y) {
      // A second marking would partly undo the first: a channel of 0 goes to 96, and 96 mixed with
      // its inverse 159 gives only 120.
      if (on_line[static_cast<std::size_t>(y)] != 0) continue;
      raster::Pixel& pixel = shown.Row(y)[line.pixel];
      pixel = OnGridLine(pixel, line.strong);
    }
  }
}

void LayTargetGhost(raster::Surface& shown, const raster::Surface& target,
                    raster::Pixel background) {
  const raster::Pixel blank = background & kColorBits;
  const int width = std::min(shown.Width(), target.Width());
  const int height = std::min(shown.Height(), target.Height());
  for (int y = 0; y < height; ++y) {
    raster::Pixel* out = shown.Row(y);
    const raster::Pixel* wanted = target.Row(y);
    for (int x = 0; x < width; ++x) {
      // Only the colour bits are compared, so a differing top byte does not make background count
      // as drawn.
      if ((wanted[x] & kColorBits) == blank) continue;
      out[x] = Mixed(out[x], wanted[x], kTargetGhostWeight);
    }
  }
}

}  // namespace konturin::script
