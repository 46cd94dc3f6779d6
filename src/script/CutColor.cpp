#include <string_view>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Language.h"
#include "script/Token.h"

namespace konturin::script {

// Compared byte for byte: the pass has already upper-cased the line.
bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color) {
  const std::string_view token = CutToken(Params);
  for (const ColorWord& entry : ColorWords()) {
    if (token == entry.word) {
      Color = entry.color;
      return true;
    }
  }
  return false;
}

}  // namespace konturin::script
