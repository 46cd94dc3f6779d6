#include "script/HandleEdit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/LineHandles.h"
#include "script/NumberSpelling.h"

namespace konturin::script {
namespace {

constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
// Far beyond any move that can keep a number in range, and far from overflowing an int64.
constexpr std::int64_t kLongestStep = std::int64_t{1} << 40;

// For each number of a line, its new value; nothing where it keeps the old one.
using NewValues = std::vector<std::optional<std::int64_t>>;

bool StepFits(Step step) {
  return std::llabs(step.dx) <= kLongestStep && std::llabs(step.dy) <= kLongestStep;
}

void MovePoint(const LineHandles& line, const Handle& handle, Step step, NewValues& values) {
  values[handle.x_number] = line.numbers[handle.x_number].value + step.dx;
  values[handle.y_number] = line.numbers[handle.y_number].value + step.dy;
}

void MoveRadius(const LineHandles& line, const Handle& handle, Step step, NewValues& values) {
  const Handle& centre = line.handles[0];
  const double dx = static_cast<double>(handle.x + step.dx - centre.x);
  const double dy = static_cast<double>(handle.y + step.dy - centre.y);
  const std::int64_t radius = std::llround(std::hypot(dx, dy));
  values[handle.x_number] = line.numbers[handle.x_number].value < 0 ? -radius : radius;
}

// The line with the new values written in place of the old ones, read back; empty when a value
// is out of range or the line would not read back as intended.
std::optional<std::string> Rewrite(std::string_view line, const LineHandles& handles,
                                   const NewValues& values) {
  std::string text;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!values[i]) continue;
    const std::int64_t value = *values[i];
    if (value < kLowest || value > kHighest) return std::nullopt;
    const WrittenNumber& number = handles.numbers[i];
    if (value == number.value) continue;  // as written, "-0" and "007" included
    const std::string_view old = line.substr(number.begin, number.end - number.begin);
    const std::string_view lead = line.substr(number.token, number.begin - number.token);
    const auto spelt = SpellLike(SpellingOf(old), static_cast<std::int32_t>(value), lead);
    if (!spelt) return std::nullopt;
    text.append(line.substr(copied, number.begin - copied));
    text += *spelt;
    copied = number.end;
  }
  text.append(line.substr(copied));

  CommandArguments read;
  if (!ReadWrittenArguments(text, read)) return std::nullopt;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int64_t expected = values[i] ? *values[i] : handles.numbers[i].value;
    if (read.numbers[i] != expected) return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> MoveHandle(std::string_view line, std::size_t handle, Step step) {
  const LineHandles handles = ReadLineHandles(line);
  if (handle >= handles.handles.size() || !StepFits(step)) return std::nullopt;
  NewValues values(handles.numbers.size());
  const Handle& moved = handles.handles[handle];
  if (moved.kind == HandleKind::Radius) {
    MoveRadius(handles, moved, step, values);
  } else {
    MovePoint(handles, moved, step, values);
  }
  return Rewrite(line, handles, values);
}

std::optional<std::string> MoveFigure(std::string_view line, Step step) {
  const LineHandles handles = ReadLineHandles(line);
  if (handles.handles.empty() || !StepFits(step)) return std::nullopt;
  NewValues values(handles.numbers.size());
  // Every point handle moves; the corners of a box share their numbers, which move once.
  for (const Handle& handle : handles.handles) {
    if (handle.kind != HandleKind::Point) continue;
    MovePoint(handles, handle, step, values);
  }
  return Rewrite(line, handles, values);
}

}  // namespace konturin::script
