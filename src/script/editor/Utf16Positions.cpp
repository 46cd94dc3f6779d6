/*
 * Converts between byte offsets and UTF-16 positions by walking characters with CharacterAt, so
 * both directions count a broken byte alike, as one unit.
 */
#include "script/editor/Utf16Positions.h"

#include "script/editor/Utf8.h"

namespace konturin::script {
namespace {

int Utf16Units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

int Utf16Positions::At(std::size_t byte) {
  // The walk only goes forward, so an offset behind the last one starts again from zero.
  if (byte < byte_) {
    byte_ = 0;
    unit_ = 0;
  }
  while (byte_ < byte && byte_ < utf8_.size()) {
    const Utf8Character character = CharacterAt(utf8_, byte_);
    byte_ += character.size;
    unit_ += Utf16Units(character.code_point);
  }
  return unit_;
}

std::optional<std::size_t> ByteOffsetOf(std::string_view utf8, int position) {
  std::size_t byte = 0;
  int unit = 0;
  while (unit < position && byte < utf8.size()) {
    const Utf8Character character = CharacterAt(utf8, byte);
    byte += character.size;
    unit += Utf16Units(character.code_point);
  }
  // A surrogate pair moves unit from 0 to 2, so position 1 ends in a mismatch.
  if (unit != position) return std::nullopt;
  return byte;
}

}  // namespace konturin::script
