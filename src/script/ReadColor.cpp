#include <string_view>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Language.h"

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

}  // namespace konturin::script
