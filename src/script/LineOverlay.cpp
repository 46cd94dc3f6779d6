/*
 * Prepares a picture for showing one line's work: FadeAllButLine writes a faded copy into a second
 * surface, and MarkPoint draws a cross on top. The copy overwrites every pixel, so the mark has to
 * come after it. The source picture is only read.
 */
#include "script/LineOverlay.h"

namespace konturin::script {
namespace {

constexpr raster::Pixel kCrossInk = 0xFF000000;
constexpr raster::Pixel kCrossEdge = 0xFFFFFFFF;

// One channel kFadeWeight/255 of the way to the face's, rounded: the face's own stays as it is.
raster::Pixel Channel(raster::Pixel pixel, raster::Pixel face, int shift) {
  const int from = static_cast<int>((pixel >> shift) & 0xFF);
  const int to = static_cast<int>((face >> shift) & 0xFF);
  // Adding 127 rounds to the nearest step: a channel of 0 under a face of 255 becomes (45900 +
  // 127) / 255 = 180.
  const int mixed = (from * (255 - kFadeWeight) + to * kFadeWeight + 127) / 255;
  return static_cast<raster::Pixel>(mixed) << shift;
}

raster::Pixel Faded(raster::Pixel pixel, raster::Pixel face) {
  return 0xFF000000u | Channel(pixel, face, 16) | Channel(pixel, face, 8) | Channel(pixel, face, 0);
}

void Paint(raster::Surface& surface, std::int64_t x, std::int64_t y, raster::Pixel pixel) {
  // Contains sees the full 64-bit coordinates before y is narrowed, so a far-off point cannot wrap
  // round onto the surface.
  if (surface.Contains(x, y)) surface.Row(static_cast<int>(y))[x] = pixel;
}

// The cross's arms, `half` pixels thick either side of their middle line.
void PaintCross(raster::Surface& surface, raster::Point at, int arm, int half,
                raster::Pixel pixel) {
  for (int along = -arm; along <= arm; ++along) {
    for (int across = -half; across <= half; ++across) {
      // Widening before the addition keeps a point near the 32-bit limits from overflowing.
      Paint(surface, std::int64_t{at.x} + along, std::int64_t{at.y} + across, pixel);
      Paint(surface, std::int64_t{at.x} + across, std::int64_t{at.y} + along, pixel);
    }
  }
}

}  // namespace

void FadeAllButLine(const raster::Surface& picture, const PixelLines& record, std::int32_t line,
                    raster::Pixel face, raster::Surface& shown) {
  if (shown.Width() != picture.Width() || shown.Height() != picture.Height()) {
    shown.Resize(picture.Width(), picture.Height());
  }
  for (int y = 0; y < picture.Height(); ++y) {
    const raster::Pixel* from = picture.Row(y);
    raster::Pixel* to = shown.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      to[x] = record.LineAt(x, y) == line ? from[x] : Faded(from[x], face);
    }
  }
}

void MarkPoint(raster::Surface& shown, raster::Point at) {
  // The white cross goes first, three pixels thick and one longer at each end; the thin black one
  // then leaves it showing as an edge. In the other order white would cover the black.
  PaintCross(shown, at, kCrossArm + 1, 1, kCrossEdge);
  PaintCross(shown, at, kCrossArm, 0, kCrossInk);
}

}  // namespace konturin::script
