#pragma once

#include <string>
#include <string_view>

#include "raster/Color.h"
#include "raster/PartsMatch.h"
#include "raster/PictureMatch.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"

namespace konturin::script {

inline constexpr std::string_view kMatchWord = "совпадение ";
// After the figure when the picture and the target differ in size.
inline constexpr std::string_view kCommonAreaNote = " (общая часть)";
// Before the count of the target's parts the picture draws: ", частей 6 из 9".
inline constexpr std::string_view kPartsWord = ", частей ";
inline constexpr std::string_view kPartsOf = " из ";

// What a front end shows for a match: "совпадение 97,3 %, частей 6 из 9", the share of equal
// pixels with a decimal comma and one decimal, rounded down (see PictureMatch::Tenths), then
// how many of the target's parts are drawn (raster/PartsMatch.h). kCommonAreaNote follows the
// figure it qualifies, before the parts, when only the common part was compared. A target all
// background has no parts to count, and the text says nothing of them.
std::string MatchText(const raster::PictureMatch& match, const raster::PartsMatch& parts);
// The text's first half, the pixels' share with its note, for a table that counts the parts in
// a column of their own.
std::string PixelMatchText(const raster::PictureMatch& match);

// Both measures of a picture held against a target on the background, the target's parts
// found once by the caller that keeps the target.
struct LessonMatch {
  raster::PictureMatch pixels;
  raster::PartsMatch parts;
};
LessonMatch MatchLesson(const raster::Surface& picture, const raster::Surface& target,
                        raster::TGraphicsColor background,
                        const raster::PictureParts& target_parts);
std::string MatchText(const LessonMatch& match);

}  // namespace konturin::script
