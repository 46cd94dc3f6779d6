#include <string_view>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Language.h"
#include "script/Token.h"

namespace konturin::script {

// Compared byte for byte: the pass has already upper-cased the line.
bool ReadColor(std::string_view token, raster::TGraphicsColor& Color) {
  for (const ColorWord& entry : ColorWords()) {
    if (token == entry.word) {
      Color = entry.color;
      return true;
    }
  }
  return false;
}

bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color) {
  return ReadColor(CutToken(Params), Color);
}

}  // namespace konturin::script
