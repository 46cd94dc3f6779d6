#pragma once

#include <vector>

#include "raster/Color.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"

namespace konturin::raster {

// How far from its place a target's pixel may be found in the picture and still count, and
// the share of a part's pixels that must be found for it to be drawn. Taken from a snowman's
// head and face moved sideways: a pixel or three off, a ring of the pen's width still overlaps
// two thirds of itself and counts as drawn; four or more off it does not, nor do eyes of a dozen
// pixels six off. A fill, being large, stays drawn under such a shift: it is the outline and the
// small parts that tell a figure out of place.
inline constexpr int kPartReach = 1;
inline constexpr int kPartShareNumerator = 2;
inline constexpr int kPartShareDenominator = 3;

// Which of a target's parts the picture draws. A part is drawn when at least two thirds of its
// pixels find its colour in the picture within kPartReach pixels (in x and in y): most of it in
// its colour at its place. The picture is compared with the target from the top-left corner; a
// pixel outside the picture finds nothing.
struct PartsMatch {
  std::vector<bool> drawn;  // by the target's part
  int drawn_count = 0;
  int Total() const { return static_cast<int>(drawn.size()); }
  friend bool operator==(const PartsMatch&, const PartsMatch&) = default;
};

PartsMatch MatchParts(const Surface& picture, const PictureParts& target_parts);

}  // namespace konturin::raster
