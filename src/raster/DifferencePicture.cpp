#include "raster/DifferencePicture.h"

#include <algorithm>
#include <cstdint>

namespace konturin::raster {
namespace {

constexpr Pixel kColorBits = 0x00FFFFFFu;

// A quarter of each channel's distance from the background is kept; the background itself
// stays exactly what it was.
Pixel Faded(Pixel p, Pixel blank) {
  Pixel faded = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int c = static_cast<int>((p >> shift) & 0xFFu);
    const int b = static_cast<int>((blank >> shift) & 0xFFu);
    faded |= static_cast<Pixel>(b + (c - b) / 4) << shift;
  }
  return faded;
}

Pixel Marked(Pixel p, Pixel t, Pixel blank) {
  if (p == t) return Faded(p, blank);
  if (p == blank) return ToPixel(kMissingMark);
  if (t == blank) return ToPixel(kExtraMark);
  return ToPixel(kOtherColourMark);
}

}  // namespace

void DrawDifference(const Surface& picture, const Surface& target, TGraphicsColor background,
                    Surface& difference) {
  if (difference.Width() != picture.Width() || difference.Height() != picture.Height()) {
    difference.Resize(picture.Width(), picture.Height());
  }
  const Pixel blank = ToPixel(background) & kColorBits;
  const int compared_width = std::min(picture.Width(), target.Width());
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* drawn = picture.Row(y);
    Pixel* out = difference.Row(y);
    const int width = y < target.Height() ? compared_width : 0;
    const Pixel* wanted = width > 0 ? target.Row(y) : nullptr;
    for (int x = 0; x < width; ++x) {
      out[x] = Marked(drawn[x] & kColorBits, wanted[x] & kColorBits, blank);
    }
    for (int x = width; x < picture.Width(); ++x) out[x] = Faded(drawn[x] & kColorBits, blank);
  }
}

Surface DifferencePicture(const Surface& picture, const Surface& target,
                          TGraphicsColor background) {
  Surface difference;
  DrawDifference(picture, target, background, difference);
  return difference;
}

}  // namespace konturin::raster
