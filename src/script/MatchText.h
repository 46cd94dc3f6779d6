#pragma once

#include <string>
#include <string_view>

#include "raster/PictureMatch.h"

namespace konturin::script {

inline constexpr std::string_view kMatchWord = "совпадение ";
// After the figure when the picture and the target differ in size.
inline constexpr std::string_view kCommonAreaNote = " (общая часть)";

// What a front end shows for a match: "совпадение 97,3 %", with a decimal comma and one
// decimal, rounded down (see PictureMatch::Tenths), and kCommonAreaNote after it when only the
// common part was compared.
std::string MatchText(const raster::PictureMatch& match);

}  // namespace konturin::script
