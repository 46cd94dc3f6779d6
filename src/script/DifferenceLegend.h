#pragma once

#include <array>
#include <string_view>

#include "raster/Color.h"
#include "raster/DifferencePicture.h"

namespace konturin::script {

// What the marks of a difference picture mean, as every front end shows them beside the
// picture: a swatch of the mark's colour and a word or two for a learner.
struct LegendEntry {
  std::string_view mark;  // the mark's name for the front ends' code and tables
  raster::TGraphicsColor colour;
  std::string_view meaning;
};

inline constexpr std::array<LegendEntry, 3> kDifferenceLegend = {{
    {"missing", raster::kMissingMark, "не хватает"},
    {"extra", raster::kExtraMark, "лишнее"},
    {"other_colour", raster::kOtherColourMark, "другой цвет"},
}};

}  // namespace konturin::script
