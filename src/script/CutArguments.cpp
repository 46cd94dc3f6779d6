// The argument readers as the handlers call them: cut a token, then read it.
#include <cstdint>
#include <string_view>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Token.h"

namespace konturin::script {

bool CutInt(std::string_view& Params, std::int32_t& I) { return ReadInt(CutToken(Params), I); }

bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color) {
  return ReadColor(CutToken(Params), Color);
}

}  // namespace konturin::script
