#pragma once

#include <cstdint>

#include "raster/Color.h"
#include "raster/Surface.h"

namespace konturin::raster {

// How closely a picture matches a target drawn on the same background. Only the pixels where
// either of them is not background count: most of any drawing is background, and counting it
// would let a blank surface match almost every target.
struct PictureMatch {
  std::int64_t counted = 0;  // pixels where the picture or the target is not background
  std::int64_t equal = 0;    // of those, the pixels of one colour in both
  // The surfaces differ in size, so only their common part, from the top-left corner, was
  // compared.
  bool common_area_only = false;
  friend bool operator==(const PictureMatch&, const PictureMatch&) = default;

  // Two surfaces that are all background are as equal as two that are not.
  bool AllEqual() const { return equal == counted; }
  // The same size and the same colour at every pixel.
  bool Identical() const { return AllEqual() && !common_area_only; }
  // The share of equal pixels in tenths of a percent, rounded down, so that 1000 (100.0 %)
  // stands for an exact match only and a near miss never reads as one.
  std::int64_t Tenths() const { return counted == 0 ? 1000 : equal * 1000 / counted; }
};

PictureMatch MatchPictures(const Surface& picture, const Surface& target,
                           TGraphicsColor background);

}  // namespace konturin::raster
