#pragma once

#include <string>
#include <string_view>

namespace konturin::script {

// The Latin capitals that share a key with a Russian letter and look like it: A, B, C, E, H,
// K, M, O, P, T, X. A learner who forgot to switch the keyboard types them without seeing it.

// Upper-cased UTF-8 text with each such Latin capital turned into its Russian twin.
std::string WithRussianTwins(std::string_view upper);

// The Latin letters of `written` (as the learner typed it, in either case) whose capitals have
// a Russian twin, each once, in their order, with commas between them: "o, C".
std::string LatinTwinsIn(std::string_view written);

}  // namespace konturin::script
