/*
 * Turns one script line into draggable points and finds the one under a pixel. ReadLineHandles
 * matches the line and runs the argument readers, with NumberPlaces noting where each number
 * stands; PlaceHandles then builds the points from the values. HandleOnSurface works from the
 * handles' number indexes, not their stored x and y, so a handle must be passed with the
 * LineHandles it came from. HandleAt tests a pixel against those surface spots.
 */
#include "script/LineHandles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/Scaling.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::script {
namespace {

// Notes where the readers found each number; the views point into the upper-cased line.
class NumberPlaces {
 public:
  NumberPlaces(const UpperCasedLine& line, std::vector<WrittenNumber>& numbers)
      : line_(line), numbers_(numbers) {}

  void Token(ArgumentKind kind, std::string_view token, bool valid) {
    if (!valid || kind != ArgumentKind::Integer) return;
    const std::size_t at = line_.OffsetOf(token);
    // The reader skips tabs and the blanks among them; they are the token's, not the number's.
    const std::size_t start = token.find_first_not_of(" \t");
    // Offsets in the upper-cased text are turned into offsets in the line as written. The value
    // stays 0 until ReadLineHandles fills it in after a successful read.
    numbers_.push_back(
        {line_.WrittenOffset(at), line_.WrittenOffset(at + start), line_.WrittenEnd(token), 0});
  }
  void LeftOver(std::string_view /*rest*/) {}

 private:
  const UpperCasedLine& line_;
  std::vector<WrittenNumber>& numbers_;
};

Handle PointHandle(const std::vector<WrittenNumber>& numbers, int x, int y) {
  return {HandleKind::Point, numbers[x].value, numbers[y].value, x, y};
}

void PlaceHandles(LineHandles& line) {
  const auto& n = line.numbers;
  auto& handles = line.handles;
  switch (line.layout) {
    case HandleLayout::None:
      break;
    case HandleLayout::Point:
    case HandleLayout::Seed:
      handles.push_back(PointHandle(n, 0, 1));
      break;
    case HandleLayout::Segment:
      handles.push_back(PointHandle(n, 0, 1));
      handles.push_back(PointHandle(n, 2, 3));
      break;
    case HandleLayout::Circle:
      handles.push_back(PointHandle(n, 0, 1));
      // X 100, Y 50 and R -30 put this handle at (130, 50). llabs works in 64 bits, so even the
      // lowest 32-bit radius has an absolute value and the sum cannot overflow.
      handles.push_back(
          {HandleKind::Radius, n[0].value + std::llabs(n[2].value), n[1].value, 2, kNoNumber});
      break;
    case HandleLayout::Ellipse:
    case HandleLayout::Rectangle:
      // The corners go round the box, and neighbours share a number: the second corner uses X2 and
      // Y1, so a change to X2 also shifts the third.
      handles.push_back(PointHandle(n, 0, 1));
      handles.push_back(PointHandle(n, 2, 1));
      handles.push_back(PointHandle(n, 2, 3));
      handles.push_back(PointHandle(n, 0, 3));
      break;
  }
}

std::int64_t Square(std::int64_t v) { return v * v; }

}  // namespace

LineHandles ReadLineHandles(std::string_view line) {
  LineHandles handles;
  const UpperCasedLine upper(line);
  const auto [command, Params] = MatchCommand(WithoutLeadingBlanks(upper.Text()));
  if (command == nullptr || command->handler == nullptr || command->layout == HandleLayout::None) {
    return handles;
  }
  NumberPlaces places(upper, handles.numbers);
  CommandArguments arguments;
  // A failed read may already have noted some numbers; they are dropped so that a faulty line
  // returns nothing, with its layout still None. The scale of 1.0 keeps the values unzoomed.
  if (!ReadArgumentsSeen(Params, command->arguments, 1.0, arguments, places)) {
    handles.numbers.clear();
    return handles;
  }
  // NumberPlaces adds an entry per valid integer in reading order and skips colours, so both lists
  // share their indexes.
  for (std::size_t i = 0; i < handles.numbers.size(); ++i) {
    handles.numbers[i].value = arguments.numbers[i];
  }
  handles.layout = command->layout;
  handles.color = arguments.color;
  PlaceHandles(handles);
  return handles;
}

SurfaceSpot HandleOnSurface(const LineHandles& line, const Handle& handle, int zoom) {
  const double scale = zoom;
  const auto scaled = [&](int number) { return Scaled(line.numbers[number].value, scale); };
  // A radius handle has no y number and must not reach the last return, where kNoNumber would
  // index the vector. Its spot starts from handles[0], where PlaceHandles puts the centre.
  if (handle.kind == HandleKind::Radius) {
    const Handle& centre = line.handles[0];
    return {std::int64_t{scaled(centre.x_number)} + std::llabs(scaled(handle.x_number)),
            scaled(centre.y_number)};
  }
  return {scaled(handle.x_number), scaled(handle.y_number)};
}

int HandleAt(const LineHandles& line, std::int64_t x_pixel, std::int64_t y_pixel, int zoom) {
  int found = -1;
  std::int64_t nearest = 0;
  for (std::size_t i = 0; i < line.handles.size(); ++i) {
    const SurfaceSpot spot = HandleOnSurface(line, line.handles[i], zoom);
    const std::int64_t dx = x_pixel - spot.x;
    const std::int64_t dy = y_pixel - spot.y;
    // 9 / 2 is 4, so the square covers offsets from -4 to 4 on both axes.
    if (std::llabs(dx) > kHandleSide / 2 || std::llabs(dy) > kHandleSide / 2) continue;
    const std::int64_t distance = Square(dx) + Square(dy);
    // With radius 0 both circle handles share a spot, and <= gives it to the later one, the radius
    // point.
    if (found < 0 || distance <= nearest) {
      found = static_cast<int>(i);
      nearest = distance;
    }
  }
  return found;
}

}  // namespace konturin::script
