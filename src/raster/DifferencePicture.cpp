#include "raster/DifferencePicture.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "raster/PartsMatch.h"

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

// Where a part of the target that the picture does not draw meets a part of the picture in
// another colour: whether that part of the picture has the target part's shape, mostly inside
// it and covering most of it. Then only its colour is wrong; otherwise (a fill under a missing
// eye) the target's part is still to be drawn.
class ShapesInAnotherColour {
 public:
  ShapesInAnotherColour(const Surface& picture, const PictureParts& target_parts,
                        TGraphicsColor background, int width, int height)
      : target_parts_(target_parts), match_(MatchParts(picture, target_parts)) {
    if (match_.drawn_count == match_.Total()) return;
    picture_parts_ = PictureParts(picture, background);
    // Neighbouring pixels mostly belong to the same two parts: their count is looked up once
    // for the lot.
    std::uint64_t last_key = 0;
    std::int64_t* last_count = nullptr;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::int32_t wanted = target_parts.PartAt(x, y);
        const std::int32_t drawn = picture_parts_.PartAt(x, y);
        if (wanted == PictureParts::kNone || match_.drawn[wanted] || drawn == PictureParts::kNone) {
          continue;
        }
        const std::uint64_t key = Key(drawn, wanted);
        if (last_count == nullptr || key != last_key) {
          last_key = key;
          last_count = &overlap_[key];
        }
        ++*last_count;
      }
    }
  }

  // At a pixel where both pictures have a colour and the colours differ.
  bool SameShape(int x, int y) const {
    const std::int32_t wanted = target_parts_.PartAt(x, y);
    if (match_.drawn[wanted]) return true;
    const std::int32_t drawn = picture_parts_.PartAt(x, y);
    const std::int64_t shared = overlap_.at(Key(drawn, wanted));
    return 2 * shared >= picture_parts_.Size(drawn) && 2 * shared >= target_parts_.Size(wanted);
  }

 private:
  static std::uint64_t Key(std::int32_t drawn, std::int32_t wanted) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(drawn)) << 32) |
           static_cast<std::uint32_t>(wanted);
  }

  const PictureParts& target_parts_;
  PartsMatch match_;
  PictureParts picture_parts_;
  std::unordered_map<std::uint64_t, std::int64_t> overlap_;
};

}  // namespace

void DrawDifference(const Surface& picture, const Surface& target, TGraphicsColor background,
                    Surface& difference) {
  DrawDifference(picture, target, background, PictureParts(target, background), difference);
}

void DrawDifference(const Surface& picture, const Surface& target, TGraphicsColor background,
                    const PictureParts& target_parts, Surface& difference) {
  if (difference.Width() != picture.Width() || difference.Height() != picture.Height()) {
    difference.Resize(picture.Width(), picture.Height());
  }
  const Pixel blank = ToPixel(background) & kColorBits;
  const int compared_width = std::min(picture.Width(), target.Width());
  const int compared_height = std::min(picture.Height(), target.Height());
  const ShapesInAnotherColour shapes(picture, target_parts, background, compared_width,
                                     compared_height);
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* drawn = picture.Row(y);
    Pixel* out = difference.Row(y);
    const int width = y < target.Height() ? compared_width : 0;
    const Pixel* wanted = width > 0 ? target.Row(y) : nullptr;
    for (int x = 0; x < width; ++x) {
      const Pixel p = drawn[x] & kColorBits;
      const Pixel t = wanted[x] & kColorBits;
      if (p == t) {
        out[x] = Faded(p, blank);
      } else if (p == blank) {
        out[x] = ToPixel(kMissingMark);
      } else if (t == blank) {
        out[x] = ToPixel(kExtraMark);
      } else {
        out[x] = ToPixel(shapes.SameShape(x, y) ? kOtherColourMark : kMissingMark);
      }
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
