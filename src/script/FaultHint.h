#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/HintTexts.h"

namespace konturin::script {

// What a faulty line's hint tells a learner, beside the message the pass reports: what the
// command expects, what was found and where, what to try.
struct FaultHint {
  HintKind kind;
  // The command the line is, or would be once the hint is followed, as its message names it
  // ("Линия к"); empty when the line names none.
  std::string_view command;
  // One or two short sentences; the learner's own text in them is quoted short
  // (kHintQuoteCharacters), so the hint stays short for a line of megabytes.
  std::string text;
};

// No hint is longer, in bytes, whatever the line: its own text is cut short in quotes (a
// character at most four bytes, as an escape), the rest comes from the hint table.
inline constexpr std::size_t kLongestHint = 600;

// The hint for one line as written. It reads the line with the pass's own matching and argument
// readers, so there is a hint exactly when a pass would stop at the line with a message of the
// command table or "Неизвестная команда"; nothing for a line that draws, a blank line or a
// comment.
std::optional<FaultHint> HintForLine(std::string_view line);

}  // namespace konturin::script
