#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace konturin::script {

// How many characters of a script's own text a message quotes: enough to recognise the line,
// short enough that a line of megabytes cannot flood a message box, a terminal or a table.
inline constexpr std::size_t kQuotedLineCharacters = 300;
inline constexpr std::string_view kCutMark = "…";

// The text as a message may show it: at most `max_characters` characters, then "…" when any
// were cut; a control character, or a byte that begins no UTF-8 character, becomes a visible
// escape (\x1B), so that nothing quoted can ring a terminal's bell or move its cursor.
std::string QuoteForDisplay(std::string_view utf8, std::size_t max_characters);

// Appends the same to `out`, for a message that is being built.
void AppendQuoted(std::string_view utf8, std::size_t max_characters, std::string& out);

}  // namespace konturin::script
