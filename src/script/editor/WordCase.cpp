#include "script/editor/WordCase.h"

#include "script/editor/UnicodeLetters.h"
#include "script/editor/Utf8.h"

namespace konturin::script {
namespace {

// The small letter of a Latin or Cyrillic capital; any other character as it is. The reverse
// of the upper-casing's own fast path (UpperCase.cpp) for these alphabets.
char32_t SmallLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А-Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ-Џ, Ё among them
  return c;
}

bool IsCapital(char32_t c) { return SmallLetter(c) != c; }

std::string InSmallLetters(std::string_view text) {
  std::string small;
  for (std::size_t byte = 0; byte < text.size();) {
    const Utf8Character character = CharacterAt(text, byte);
    AppendCodePoint(SmallLetter(character.code_point), small);
    byte += character.size;
  }
  return small;
}

}  // namespace

LetterCase CaseOf(std::string_view typed) {
  bool all_capitals = true;
  for (std::size_t byte = 0; byte < typed.size();) {
    const Utf8Character character = CharacterAt(typed, byte);
    if (IsLetter(character.code_point) && !IsCapital(character.code_point)) all_capitals = false;
    byte += character.size;
  }
  if (all_capitals) return LetterCase::Upper;
  return IsCapital(CharacterAt(typed, 0).code_point) ? LetterCase::Capitalised : LetterCase::Lower;
}

std::string InCase(std::string_view word, LetterCase letter_case) {
  if (letter_case == LetterCase::Upper || word.empty()) return std::string(word);
  if (letter_case == LetterCase::Lower) return InSmallLetters(word);
  const std::size_t first = CharacterAt(word, 0).size;
  return std::string(word.substr(0, first)) + InSmallLetters(word.substr(first));
}

}  // namespace konturin::script
