#pragma once

#include <string_view>

namespace konturin::script {

// Whether the next thing the interpreter would read after `head` (UTF-8, the start of a line)
// is a colour: everything in `head` reads without a fault, it ends with the keyword or a comma
// (blanks may follow), and the argument that comes next is a colour in the command's row.
bool ColorExpectedAfter(std::string_view head);

}  // namespace konturin::script
