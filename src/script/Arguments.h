#pragma once

#include <cstdint>
#include <string_view>

#include "raster/Color.h"

namespace konturin::script {

// The argument readers. Each cuts one token from the front of `Params` (leading blanks, then
// everything up to the first comma, which goes with it) and returns whether the token was
// valid; the out parameter is meaningful only then. `Params` loses the token either way.
bool CutInt(std::string_view& Params, std::int32_t& I);
bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color);

}  // namespace konturin::script
