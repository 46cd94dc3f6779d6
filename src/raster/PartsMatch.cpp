/*
 * Decides for each part of the target whether the picture draws it. One pass over the target's
 * pixels counts, part by part, those whose colour turns up nearby in the picture; a pass over the
 * parts then turns the counts into verdicts.
 */
#include "raster/PartsMatch.h"

#include <algorithm>
#include <cstdint>

namespace konturin::raster {
namespace {

constexpr Pixel kColorBits = 0x00FFFFFFu;

// Whether the picture has `colour` within kPartReach of (x, y): the pixel itself first, which
// is where a drawn part nearly always finds it.
bool FoundNear(const Surface& picture, int x, int y, Pixel colour) {
  if (picture.Contains(x, y) && (picture.Row(y)[x] & kColorBits) == colour) return true;
  // The window is cut to the picture. Far outside it the window is empty: x = 12 in a picture 10
  // wide gives left 11 and right 9, so the loop reads nothing.
  const int top = std::max(0, y - kPartReach);
  const int bottom = std::min(picture.Height() - 1, y + kPartReach);
  const int left = std::max(0, x - kPartReach);
  const int right = std::min(picture.Width() - 1, x + kPartReach);
  for (int row = top; row <= bottom; ++row) {
    const Pixel* pixels = picture.Row(row);
    for (int column = left; column <= right; ++column) {
      if ((pixels[column] & kColorBits) == colour) return true;
    }
  }
  return false;
}

}  // namespace

PartsMatch MatchParts(const Surface& picture, const PictureParts& target_parts) {
  const int count = target_parts.Count();
  std::vector<std::int64_t> found(static_cast<std::size_t>(count), 0);
  for (int y = 0; y < target_parts.Height(); ++y) {
    for (int x = 0; x < target_parts.Width(); ++x) {
      const std::int32_t part = target_parts.PartAt(x, y);
      if (part == PictureParts::kNone) continue;
      if (FoundNear(picture, x, y, target_parts.ColourOf(part))) ++found[part];
    }
  }
  PartsMatch match;
  match.drawn.resize(static_cast<std::size_t>(count));
  for (int part = 0; part < count; ++part) {
    // Multiplied out to avoid rounding: a part of 10 pixels needs 7 found, as 3 · 7 >= 2 · 10 but
    // 3 · 6 is not.
    match.drawn[part] =
        kPartShareDenominator * found[part] >= kPartShareNumerator * target_parts.Size(part);
    match.drawn_count += match.drawn[part] ? 1 : 0;
  }
  return match;
}

}  // namespace konturin::raster
