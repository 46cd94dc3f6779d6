/*
 * Walks UTF-8 text one character at a time, copying what can be shown and escaping the rest, until
 * the text or the character limit ends.
 */
#include "script/QuotedText.h"

#include "script/editor/Utf8.h"

namespace konturin::script {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscape(unsigned value, std::string& out) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out.push_back(kHex[(value >> 4) & 0xF]);
  out.push_back(kHex[value & 0xF]);
}

}  // namespace

void AppendQuoted(std::string_view utf8, std::size_t max_characters, std::string& out) {
  std::size_t byte = 0;
  for (std::size_t shown = 0; byte < utf8.size(); ++shown) {
    // Tested only while bytes remain, so a text of exactly `max_characters` gets no cut mark.
    if (shown == max_characters) {
      out += kCutMark;
      return;
    }
    const Utf8Character character = CharacterAt(utf8, byte);
    const auto lead = static_cast<unsigned char>(utf8[byte]);
    // A U+FFFD really present in the text takes three bytes, so a size of 1 marks a failed decode.
    const bool undecodable = character.code_point == 0xFFFD && character.size == 1;
    if (undecodable) {
      AppendEscape(lead, out);
    } else if (IsControl(character.code_point)) {
      // Two hex digits are enough, as control characters end at 0x9F: U+0085 shows as \x85.
      AppendEscape(static_cast<unsigned>(character.code_point), out);
    } else {
      out.append(utf8.substr(byte, character.size));
    }
    byte += character.size;
  }
}

std::string QuoteForDisplay(std::string_view utf8, std::size_t max_characters) {
  std::string out;
  AppendQuoted(utf8, max_characters, out);
  return out;
}

}  // namespace konturin::script
