#pragma once

#include <string_view>

namespace konturin::script {

// A blank is U+0020 alone; a tab is not one (to the keywords, the cut and the colour words;
// only a number skips tabs, see ReadInt).
// What is left stays a view into `text`, even when it is empty, so its place can be told.
inline std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return text.substr(start == std::string_view::npos ? text.size() : start);
}

// Cuts one argument token from the front of `Params`: drops the leading blanks (U+0020 only),
// then takes everything before the first comma, or the rest when there is none. The comma goes
// with the token; blanks before it stay in the token.
std::string_view CutToken(std::string_view& Params);

}  // namespace konturin::script
