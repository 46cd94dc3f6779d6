/*
 * Measures a picture against a target and words the result in Russian, the pixel share first and
 * the count of drawn parts after it.
 */
#include "script/MatchText.h"

namespace konturin::script {

std::string PixelMatchText(const raster::PictureMatch& match) {
  const std::int64_t tenths = match.Tenths();
  std::string text(kMatchWord);
  // Whole percent, then the remaining tenth: 973 becomes "97,3 %".
  text += std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
  if (match.common_area_only) text += kCommonAreaNote;
  return text;
}

std::string MatchText(const raster::PictureMatch& match, const raster::PartsMatch& parts) {
  std::string text = PixelMatchText(match);
  if (parts.Total() > 0) {
    text += kPartsWord;
    text += std::to_string(parts.drawn_count);
    text += kPartsOf;
    text += std::to_string(parts.Total());
  }
  return text;
}

LessonMatch MatchLesson(const raster::Surface& picture, const raster::Surface& target,
                        raster::TGraphicsColor background,
                        const raster::PictureParts& target_parts) {
  // The background goes only to the pixel comparison; the target's parts come ready-made from the
  // caller.
  return {.pixels = raster::MatchPictures(picture, target, background),
          .parts = raster::MatchParts(picture, target_parts)};
}

std::string MatchText(const LessonMatch& match) { return MatchText(match.pixels, match.parts); }

}  // namespace konturin::script
