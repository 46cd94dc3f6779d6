#pragma once

#include <string_view>
#include <vector>

namespace konturin::web {

// The lines of the editor's text as the desktop editor hands them to a pass: split at LF only
// (the editor keeps no other break), no line after a final break, none in an empty text.
std::vector<std::string_view> EditorTextLines(std::string_view text);

}  // namespace konturin::web
