#include "script/MatchText.h"

namespace konturin::script {

std::string MatchText(const raster::PictureMatch& match) {
  const std::int64_t tenths = match.Tenths();
  std::string text(kMatchWord);
  text += std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
  if (match.common_area_only) text += kCommonAreaNote;
  return text;
}

}  // namespace konturin::script
