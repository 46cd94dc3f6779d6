#pragma once

#include <string>
#include <variant>
#include <vector>

namespace konturin::testing {

// The tables of cases that the core's, the desktop program's and the page's tests share are
// JSON, so that every front end's test reads them with what it has at hand.

// A value in a row: a string (UTF-16, as the editors hold text: "\uD83D" may be half a pair),
// a whole number, or an array of values.
struct JsonValue {
  std::variant<std::u16string, int, std::vector<JsonValue>> value;
};

// Every row of a table file: each line that is not empty and does not begin with '#' is one
// JSON array. Throws on anything else.
std::vector<std::vector<JsonValue>> ReadJsonRows(const char* path);

}  // namespace konturin::testing
