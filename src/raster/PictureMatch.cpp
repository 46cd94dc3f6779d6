#include "raster/PictureMatch.h"

#include <algorithm>

namespace konturin::raster {
namespace {

// The top byte of a pixel is not part of its colour.
constexpr Pixel kColorBits = 0x00FFFFFFu;

}  // namespace

PictureMatch MatchPictures(const Surface& picture, const Surface& target,
                           TGraphicsColor background) {
  PictureMatch match;
  match.common_area_only = picture.Width() != target.Width() || picture.Height() != target.Height();
  const int width = std::min(picture.Width(), target.Width());
  const int height = std::min(picture.Height(), target.Height());
  const Pixel blank = ToPixel(background) & kColorBits;
  for (int y = 0; y < height; ++y) {
    const Pixel* drawn = picture.Row(y);
    const Pixel* wanted = target.Row(y);
    // Per-row sums without branches, which the compiler turns into vector code.
    std::int64_t counted = 0;
    std::int64_t equal = 0;
    for (int x = 0; x < width; ++x) {
      const Pixel p = drawn[x] & kColorBits;
      const Pixel t = wanted[x] & kColorBits;
      const int either = static_cast<int>(p != blank) | static_cast<int>(t != blank);
      counted += either;
      equal += either & static_cast<int>(p == t);
    }
    match.counted += counted;
    match.equal += equal;
  }
  return match;
}

}  // namespace konturin::raster
