#pragma once

#include <span>
#include <string>
#include <string_view>

namespace konturin::script {

// The reference card of commands and colour words that the help windows show, one entry a line.
// Fixed text: deliberately not generated from the interpreter's keyword or colour tables, which
// accept spellings the card does not list. The script suite holds the card against those tables.
std::span<const std::string_view> HelpCardLines();
// The lines joined by line breaks, with none after the last, which would show an empty line.
std::string HelpCardText();

}  // namespace konturin::script
