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

// A line upper-cased as the pass reads it, and where a piece of it stands in the line as
// written: what the editor's colouring, a faulty line's hint and a line's handles all need to
// point at what the learner typed.
class UpperCasedLine {
 public:
  explicit UpperCasedLine(std::string_view line);

  std::string_view Text() const { return upper_; }
  // The offset in the written line of the byte of Text() at `at` (Text().size(): the line's end).
  std::size_t WrittenOffset(std::size_t at) const { return origin_.empty() ? at : origin_[at]; }
  // Where a view into Text() begins and ends in the written line.
  std::size_t WrittenBegin(std::string_view piece) const { return WrittenOffset(OffsetOf(piece)); }
  std::size_t WrittenEnd(std::string_view piece) const {
    return WrittenOffset(OffsetOf(piece) + piece.size());
  }
  std::size_t OffsetOf(std::string_view piece) const {
    return static_cast<std::size_t>(piece.data() - upper_.data());
  }

 private:
  std::string upper_;
  // Empty while every character kept its length, which is nearly always: then a place in the
  // upper-cased line is the same place in the written one, and a line of megabytes needs no map.
  std::vector<std::size_t> origin_;
};

}  // namespace konturin::script
