#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "raster/Color.h"

namespace konturin::script {

// The argument readers. Each cuts one token from the front of `Params` (leading blanks, then
// everything up to the first comma, which goes with it) and returns whether the token was
// valid; the out parameter is meaningful only then. `Params` loses the token either way.
bool CutInt(std::string_view& Params, std::int32_t& I);
bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color);

enum class ArgumentKind : char {
  Integer,  // read by CutInt; a coordinate or a radius, multiplied by the zoom factor
  Color,    // read by CutColor
};

inline constexpr int kMaxIntegerArguments = 4;

// A command's arguments once every one of them has been read.
struct CommandArguments {
  std::int32_t numbers[kMaxIntegerArguments] = {};  // already scaled, in the order written
  raster::TGraphicsColor color = 0;
};

// Reads `kinds` in order, each reader taking what the one before left. True only when every
// reader succeeded and nothing at all is left, not even a blank; the first reader that fails
// ends the reading. `Params` is the command's own copy, so nobody else sees what was cut.
bool ReadArguments(std::string_view Params, std::span<const ArgumentKind> kinds, double scale,
                   CommandArguments& arguments);

}  // namespace konturin::script
