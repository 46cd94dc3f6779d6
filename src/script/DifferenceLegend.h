#pragma once

#include <array>
#include <string_view>

#include "raster/Color.h"
#include "raster/DifferencePicture.h"

namespace konturin::script {

// What the marks of a difference picture mean, as every front end shows them beside the
// picture: a swatch of the mark's colour and a word or two for a learner.
struct LegendEntry {
  raster::TGraphicsColor colour;
  std::string_view meaning;
};

inline constexpr std::array<LegendEntry, 3> kDifferenceLegend = {{
    {raster::kMissingMark, "не хватает"},
    {raster::kExtraMark, "лишнее"},
    {raster::kOtherColourMark, "другой цвет"},
}};

}  // namespace konturin::script
