/*
 * The table of colour words, read both to parse a colour and to name one.
 */
#include <span>

#include "raster/Color.h"
#include "script/Language.h"

namespace konturin::script {
namespace {

// Upper case, since ReadColor compares bytes; of two words without Ё, TableWord takes the first.
constexpr ColorWord kColorWords[] = {
    {"ЧЕРНЫЙ", raster::clBlack},  {"ЧЁРНЫЙ", raster::clBlack},      {"КРАСНЫЙ", raster::clRed},
    {"ЗЕЛЕНЫЙ", raster::clGreen}, {"ЖЕЛТЫЙ", raster::clYellow},     {"ЖЁЛТЫЙ", raster::clYellow},
    {"СИНИЙ", raster::clBlue},    {"МАЛИНОВЫЙ", raster::clFuchsia}, {"РОЗОВЫЙ", raster::clFuchsia},
    {"ГОЛУБОЙ", raster::clAqua},  {"БЕЛЫЙ", raster::clWhite},
};

}  // namespace

std::span<const ColorWord> ColorWords() { return kColorWords; }

}  // namespace konturin::script
