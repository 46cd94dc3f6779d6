#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace konturin::script {

// Upper-cases UTF-8 text into `out` (its capacity is reused): Latin a-z, Cyrillic а-я and ѐ-џ,
// and the other letters Unicode gives a simple upper-case form. Anything else, invalid UTF-8
// included, is copied unchanged.
void UTF8UpperCase(std::string_view text, std::string& out);
std::string UTF8UpperCase(std::string_view text);
// The same, and for every byte of `out` the offset in `text` of the character it came from,
// plus one last entry, the size of `text`: what maps a place in the upper-cased line back to
// the line as written.
void UTF8UpperCase(std::string_view text, std::string& out, std::vector<std::size_t>& origin);

}  // namespace konturin::script
