#pragma once

#include <string>
#include <string_view>

namespace konturin::script {

// Upper-cases UTF-8 text into `out` (its capacity is reused): Latin a-z, Cyrillic а-я and ѐ-џ,
// and the other letters Unicode gives a simple upper-case form. Anything else, invalid UTF-8
// included, is copied unchanged.
void UTF8UpperCase(std::string_view text, std::string& out);
std::string UTF8UpperCase(std::string_view text);

}  // namespace konturin::script
