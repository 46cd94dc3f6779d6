/*
 * Loads the text alternative cases once into a static vector. Each row describes a pass: its name,
 * zoom, starting state, script and the sentences expected of it. Small helpers unpack one field
 * each, and both lists have a shorthand in which a number stands for repeated entries. A field of
 * the wrong type throws std::bad_variant_access and a missing one std::out_of_range, so a badly
 * written row stops the loading.
 */
#include "support/TextAlternativeCases.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/UpperCase.h"
#include "support/EditorRuleCases.h"
#include "support/JsonRows.h"

namespace konturin::testing {
namespace {

using Values = std::vector<JsonValue>;

std::string Text(const JsonValue& value) { return Utf8(std::get<std::u16string>(value.value)); }
int Number(const JsonValue& value) { return std::get<int>(value.value); }
const Values& Array(const JsonValue& value) { return std::get<Values>(value.value); }

// A colour word, or "#RRGGBB" for a colour no word names.
raster::TGraphicsColor Colour(const std::string& text) {
  // "#FF8000" parses to 0xFF8000, with red in the highest of the three bytes, and passes through
  // SwapRedBlue to become a TGraphicsColor.
  if (text.starts_with('#')) return raster::SwapRedBlue(std::stoul(text.substr(1), nullptr, 16));
  raster::TGraphicsColor colour = 0;
  // Raised to upper case first, so the table may write colour words in small letters.
  if (!script::ReadColor(script::UTF8UpperCase(text), colour)) {
    throw std::runtime_error("not a colour: " + text);
  }
  return colour;
}

// An empty array means the default state; otherwise all four fields are needed: x, y, fill colour
// and error line.
script::CarriedState Start(const Values& start) {
  script::CarriedState state;
  if (start.empty()) return state;
  state.canvas.current = {Number(start.at(0)), Number(start.at(1))};
  state.FillColor = Colour(Text(start.at(2)));
  // The table's number is one higher than the state's: 3 becomes 2, and 0 becomes -1.
  state.ErrorLineNum = Number(start.at(3)) - 1;
  return state;
}

std::vector<std::string> Script(const Values& lines) {
  std::vector<std::string> script;
  for (const JsonValue& line : lines) {
    if (std::holds_alternative<std::u16string>(line.value)) {
      script.push_back(Text(line));
      continue;
    }
    // A nested array is a count and a line: [3, "x"] adds "x" three times. The count must not be
    // negative, since it is cast to an unsigned size.
    const Values& alike = Array(line);
    script.insert(script.end(), static_cast<std::size_t>(Number(alike.at(0))), Text(alike.at(1)));
  }
  return script;
}

std::vector<std::optional<std::string>> Says(const Values& sentences) {
  std::vector<std::optional<std::string>> says;
  for (const JsonValue& sentence : sentences) {
    // A number skips that many sentences: 2 adds two empty optionals, which keeps the later
    // sentences at their right index.
    if (std::holds_alternative<int>(sentence.value)) {
      says.insert(says.end(), static_cast<std::size_t>(Number(sentence)), std::nullopt);
    } else {
      says.push_back(Text(sentence));
    }
  }
  return says;
}

}  // namespace

const std::vector<TextAlternativeCase>& TextAlternativeCases() {
  static const std::vector<TextAlternativeCase> cases = [] {
    std::vector<TextAlternativeCase> read;
    for (const Values& row : ReadJsonRows(KONTURIN_TEXT_ALTERNATIVE_CASES)) {
      if (Text(row.at(0)) != "pass") throw std::runtime_error("a case of no known kind");
      read.push_back({Text(row.at(1)), Number(row.at(2)), Start(Array(row.at(3))),
                      Script(Array(row.at(4))), Says(Array(row.at(5)))});
    }
    return read;
  }();
  return cases;
}

void PrintTo(const TextAlternativeCase& c, std::ostream* os) { *os << c.name; }

}  // namespace konturin::testing
