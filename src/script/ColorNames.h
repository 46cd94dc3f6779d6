#pragma once

#include <string>

#include "raster/Color.h"

namespace konturin::script {

// Where a sentence about the picture names a colour, which decides the colour word's form.
enum class ColorRole {
  FeminineFigure,  // "окружность …, чёрная", "линия …, чёрная"
  MasculineFigure,  // "прямоугольник …, чёрный", "эллипс …, чёрный"
  FillWith,         // "закраска красным"
  UpToBorder,       // "до чёрной границы"
};

// The colour as the sentence says it: one of the script's colour words in small letters with
// its ё, in the form its role asks for. A colour no word names (only a carried state can hold
// one) is told by its RRGGBB code instead: "цвета #123456".
std::string ColorPhrase(raster::TGraphicsColor color, ColorRole role);

}  // namespace konturin::script
