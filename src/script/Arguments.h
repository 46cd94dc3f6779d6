#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "raster/Color.h"
#include "script/Scaling.h"
#include "script/Token.h"

namespace konturin::script {

// The argument readers. Each cuts one token from the front of `Params` (leading blanks, then
// everything up to the first comma, which goes with it) and returns whether the token was
// valid; the out parameter is meaningful only then. `Params` loses the token either way.
bool CutInt(std::string_view& Params, std::int32_t& I);
bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color);

// What the readers do with a token once it is cut: whether it is an integer, a colour word.
bool ReadInt(std::string_view token, std::int32_t& I);
bool ReadColor(std::string_view token, raster::TGraphicsColor& Color);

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

// The same reading, shown step by step to `seen`, which has
//   void Token(ArgumentKind kind, std::string_view token, bool valid);  // each token cut
//   void LeftOver(std::string_view rest);  // after the last reader, when something is left
// The tokens and the rest are views into `Params`' text, so a caller can tell where they stand.
template <class Observer>
bool ReadArgumentsSeen(std::string_view Params, std::span<const ArgumentKind> kinds, double scale,
                       CommandArguments& arguments, Observer& seen) {
  std::int32_t* number = arguments.numbers;
  for (const ArgumentKind kind : kinds) {
    const std::string_view token = CutToken(Params);
    const bool valid =
        kind == ArgumentKind::Color ? ReadColor(token, arguments.color) : ReadInt(token, *number);
    seen.Token(kind, token, valid);
    if (!valid) return false;
    if (kind == ArgumentKind::Integer) {
      // Scaling cannot fail, so doing it while reading changes nothing a failed command could
      // leave behind.
      *number = Scaled(*number, scale);
      ++number;
    }
  }
  if (Params.empty()) return true;
  seen.LeftOver(Params);
  return false;
}

}  // namespace konturin::script
