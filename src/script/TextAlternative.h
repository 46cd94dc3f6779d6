#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace konturin::script {

// How many drawing lines the text tells one by one: enough for a learner's picture, few enough
// to listen to; a longer script is told by its beginning and a count.
inline constexpr std::size_t kDescribedLines = 50;

// A pass's picture in words, for a learner who cannot see it: the text a screen reader gives
// for the drawing surface. RunSurfacePass makes it from the pass itself, so it tells exactly
// the picture that pass drew.
struct TextAlternative {
  // In order: "Ничего не нарисовано." when no line drew; one sentence for each of the first
  // kDescribedLines lines that drew (a figure or a fill, with its colour; setting the point or
  // a colour, comments and blank lines have none), in the script's order and numbered as the
  // editor numbers its lines; how many more lines drew; where the pass stopped before the end,
  // with the fault's message. Each ends with a full stop. Empty for an abandoned pass.
  std::vector<std::string> sentences;

  // The sentences one to a line.
  std::string Text() const;
};

}  // namespace konturin::script
