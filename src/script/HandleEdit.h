#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace konturin::script {

// A move in script units. A front end turns the pointer's pixels into script units first
// (script/SurfacePointer.h: ScriptCoordinate at the pass's zoom), so the same step gives the
// same text at every zoom.
struct Step {
  std::int64_t dx = 0;
  std::int64_t dy = 0;
};

// The line's text with one handle (an index into ReadLineHandles(line).handles) moved by the
// step, or the whole figure moved by it: its points move, a circle's radius stays.
//
// Exactly the numbers the move changes are written anew; every other byte of the line stays
// as it was: the keyword's case, the blanks and tabs, a comma after the last argument. A new
// number is written as the old one was (NumberSpelling.h): its base and prefix, its digits'
// case, its padding zeros, a "+" while it stays positive.
//
// A radius point moved to P makes the radius the distance from the centre to P, rounded to the
// nearest whole number (halves away from zero); a negative radius stays negative.
//
// Empty when the line has no such handle, or when a new value would leave the reader's range
// (-2147483648 to 2147483647): the caller keeps the text it has. A text that is returned has
// been read back by the pass's readers and holds exactly the intended numbers, so a move never
// makes a line faulty.
//
// A drag applies the whole step since it began to the line as it was when it began, so that
// the rounding of a radius never adds up.
std::optional<std::string> MoveHandle(std::string_view line, std::size_t handle, Step step);
std::optional<std::string> MoveFigure(std::string_view line, Step step);

}  // namespace konturin::script
