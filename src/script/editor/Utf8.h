#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace konturin::script {

// The editors hold a line as UTF-16, the interpreter reads it as UTF-8: these are the two forms
// the editor's rules move between.

// Appends the UTF-8 form of UTF-16 text, as the pass reads what an editor holds: an unpaired
// surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out);
void AppendCodePoint(char32_t c, std::string& out);

// One character of UTF-8 text and the bytes it takes. A byte that begins no complete sequence
// is a character of its own, U+FFFD, so a walk over any bytes always moves on.
struct Utf8Character {
  char32_t code_point;
  std::size_t size;
};
Utf8Character CharacterAt(std::string_view utf8, std::size_t byte);

}  // namespace konturin::script
