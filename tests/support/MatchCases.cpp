/*
 * Loads the picture matching cases once into a static vector. The first field of a row tells two
 * kinds apart: a "piece" gives a name to a list of script lines, and any other row is a case with
 * that field as its name. Rows are taken in file order with a map of the pieces read so far, so a
 * piece must stand above the rows that use it.
 */
#include "support/MatchCases.h"

#include <map>
#include <stdexcept>
#include <variant>

#include "support/EditorRuleCases.h"
#include "support/JsonRows.h"

namespace konturin::testing {
namespace {

using Pieces = std::map<std::string, std::vector<std::string>>;

std::string Text(const JsonValue& value) { return Utf8(std::get<std::u16string>(value.value)); }

const std::vector<JsonValue>& Array(const JsonValue& value) {
  return std::get<std::vector<JsonValue>>(value.value);
}

// Replaces each "@name" by the lines of that piece and keeps other lines as they are. With a piece
// "a" of two lines, ["@a", "x"] gives three.
std::vector<std::string> Script(const JsonValue& value, const Pieces& pieces) {
  std::vector<std::string> lines;
  for (const JsonValue& line : Array(value)) {
    const std::string text = Text(line);
    if (!text.starts_with('@')) {
      lines.push_back(text);
      continue;
    }
    const auto piece = pieces.find(text.substr(1));
    if (piece == pieces.end()) throw std::runtime_error("no piece " + text);
    lines.insert(lines.end(), piece->second.begin(), piece->second.end());
  }
  return lines;
}

}  // namespace

const std::vector<MatchCase>& MatchCases() {
  static const std::vector<MatchCase> cases = [] {
    std::vector<MatchCase> read;
    Pieces pieces;
    for (const std::vector<JsonValue>& row : ReadJsonRows(KONTURIN_MATCH_CASES)) {
      if (Text(row.at(0)) == "piece") {
        // Expanded when it is stored, so a piece may use earlier pieces but not itself. A later
        // piece of the same name replaces this one for the rows below only.
        pieces[Text(row.at(1))] = Script(row.at(2), pieces);
        continue;
      }
      MatchCase c;
      c.name = Text(row.at(0));
      c.target = Script(row.at(1), pieces);
      c.picture = Script(row.at(2), pieces);
      c.width = std::get<int>(row.at(3).value);
      c.height = std::get<int>(row.at(4).value);
      c.text = Text(row.at(5));
      // Each mark is an array of x, y and the word for its kind.
      for (const JsonValue& mark : Array(row.at(6))) {
        const std::vector<JsonValue>& at = Array(mark);
        c.marks.push_back({.x = std::get<int>(at.at(0).value),
                           .y = std::get<int>(at.at(1).value),
                           .mark = Text(at.at(2))});
      }
      read.push_back(std::move(c));
    }
    return read;
  }();
  return cases;
}

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

}  // namespace konturin::testing
