#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace konturin::script {

// Places in a line are byte offsets to the interpreter and UTF-16 positions to the editors: a
// character beyond the Basic Multilingual Plane is four bytes and two units (a surrogate pair),
// any other character one unit.

// Turns byte offsets into a line's UTF-8 form into positions in its UTF-16 form. Offsets asked
// in increasing order cost one walk over the line together.
class Utf16Positions {
 public:
  explicit Utf16Positions(std::string_view utf8) : utf8_(utf8) {}

  int At(std::size_t byte);

 private:
  std::string_view utf8_;
  std::size_t byte_ = 0;
  int unit_ = 0;
};

// The byte offset of a UTF-16 position; none between the two halves of a pair, before the
// line's start or past its end.
std::optional<std::size_t> ByteOffsetOf(std::string_view utf8, int position);

}  // namespace konturin::script
