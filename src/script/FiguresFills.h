#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/HandleEdit.h"
#include "script/LineSource.h"

namespace konturin::script {

// The fills that move with a closed figure (a circle, an ellipse, a rectangle) when a learner
// drags it: its inside's colour should go with it, the sky around it should not.
//
// A "Закрасить" line goes with the figure when, as the pass reads the script (zoom 1, from its
// first line to its first faulty one):
//   - it comes after the figure's line;
//   - its seed lies strictly inside the figure's outline (on the outline the fill paints
//     nothing either way);
//   - its border colour is the pen colour the figure was drawn in, so the outline stops it;
//   - no other closed figure drawn before the fill in that colour holds the seed inside a
//     smaller outline, or an equal one drawn later: a fill belongs to the tightest outline
//     around its seed, the one that bounds it when figures nest (a small circle inside a big
//     one keeps its own fill when the big one moves; the big one takes the fill of the ring
//     between them).
// The rule is geometric, in script units, so it does not depend on the zoom or on the pixels,
// and it is cheap: one pass on a canvas that draws nothing.
//
// The zero-based indices of those lines, in order; none when `figure` is no closed figure.
std::vector<std::int32_t> FillsMovingWith(LineSource& lines, std::int32_t figure);

// The other way round, for a drag that starts on a pixel a fill painted: the line of the
// figure whose outline bounds the fill of line `fill` by the same rule, which then moves with
// all its fills; empty when no closed figure bounds it (the sky, a fill bounded by lines).
std::optional<std::int32_t> FigureOfFill(LineSource& lines, std::int32_t fill);

struct LineEdit {
  std::int32_t line = 0;  // zero-based
  std::string text;
};

// The figure's line and its fills' lines (as FillsMovingWith finds them) moved by the step,
// figure first. Empty when any of them would leave the reader's range: then nothing moves.
// A drag finds the fills once, when it starts, and moves them with MoveFigure at each step.
std::optional<std::vector<LineEdit>> MoveFigureWithFills(LineSource& lines, std::int32_t figure,
                                                         Step step);

}  // namespace konturin::script
