#include <string_view>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Token.h"

namespace konturin::script {
namespace {

struct ColorWord {
  std::string_view word;
  raster::TGraphicsColor color;
};

// Compared in this order, byte for byte: the pass has already upper-cased the line, and Е and Ё
// are different letters, so both spellings are listed where both are accepted.
constexpr ColorWord kColorWords[] = {
    {"ЧЕРНЫЙ", raster::clBlack},  {"ЧЁРНЫЙ", raster::clBlack},      {"КРАСНЫЙ", raster::clRed},
    {"ЗЕЛЕНЫЙ", raster::clGreen}, {"ЖЕЛТЫЙ", raster::clYellow},     {"ЖЁЛТЫЙ", raster::clYellow},
    {"СИНИЙ", raster::clBlue},    {"МАЛИНОВЫЙ", raster::clFuchsia}, {"РОЗОВЫЙ", raster::clFuchsia},
    {"ГОЛУБОЙ", raster::clAqua},  {"БЕЛЫЙ", raster::clWhite},
};

}  // namespace

bool CutColor(std::string_view& Params, raster::TGraphicsColor& Color) {
  const std::string_view token = CutToken(Params);
  for (const ColorWord& entry : kColorWords) {
    if (token == entry.word) {
      Color = entry.color;
      return true;
    }
  }
  return false;
}

}  // namespace konturin::script
