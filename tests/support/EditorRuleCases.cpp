/*
 * Loads the shared table of editor rule cases and writes colourings in the table's own notation,
 * so that a test can compare the two as strings. The first call to either accessor reads the whole
 * file into one static table, which both then share. A row's first field names its kind and
 * decides what the remaining fields mean. Lines stay in UTF-16, since cursors and spans count its
 * units, while expectations become UTF-8.
 */
#include "support/EditorRuleCases.h"

#include <cstddef>
#include <stdexcept>
#include <variant>

#include "script/editor/Utf8.h"
#include "support/JsonRows.h"

namespace konturin::testing {
namespace {

std::string Utf8Of(const JsonValue& field) { return Utf8(std::get<std::u16string>(field.value)); }

struct Table {
  std::vector<ColourCase> colours;
  std::vector<OfferCase> offers;
};

// Built on first use and kept until the program ends, so references into it stay valid. If reading
// throws, the static stays unset and the next call reads the file again.
const Table& TheTable() {
  static const Table table = [] {
    Table read;
    for (const std::vector<JsonValue>& row : ReadJsonRows(KONTURIN_EDITOR_RULE_CASES)) {
      const std::string kind = Utf8Of(row.at(0));
      const std::u16string& line = std::get<std::u16string>(row.at(1).value);
      if (kind == "colour") {
        read.colours.push_back({line, Utf8Of(row.at(2))});
      } else if (kind == "offer") {
        // An "offer" row names no cursor, so it stands at the end of the line, in UTF-16 units: 2
        // for "ab".
        read.offers.push_back({line, static_cast<int>(line.size()), Utf8Of(row.at(2)), {}});
      } else if (kind == "offer at") {
        std::optional<int> start;
        // The fifth field is optional; without it the case leaves prefix_start empty.
        if (row.size() > 4) start = std::get<int>(row[4].value);
        read.offers.push_back({line, std::get<int>(row.at(2).value), Utf8Of(row.at(3)), start});
      } else {
        throw std::runtime_error("a case of no known kind: " + kind);
      }
    }
    return read;
  }();
  return table;
}

}  // namespace

const std::vector<ColourCase>& ColourCases() { return TheTable().colours; }
const std::vector<OfferCase>& OfferCases() { return TheTable().offers; }

char KindLetter(script::PieceKind kind) {
  switch (kind) {
    case script::PieceKind::Keyword:
      return 'K';
    case script::PieceKind::ColorWord:
      return 'C';
    case script::PieceKind::Number:
      return 'N';
    case script::PieceKind::Comma:
      return ',';
    case script::PieceKind::Comment:
      break;
  }
  return '/';
}

std::string Utf8(std::u16string_view text) {
  std::string utf8;
  script::AppendUtf8(text, utf8);
  return utf8;
}

std::string DescribeColouring(std::u16string_view line, const script::LineColouring& colouring) {
  std::string text;
  // Start and length count UTF-16 units, so the line is cut before it is converted. substr throws
  // std::out_of_range if the start lies past the line's end.
  const auto add = [&text, line](char letter, std::size_t start, std::size_t length) {
    if (!text.empty()) text += ' ';
    (text += letter) += "«" + Utf8(line.substr(start, length)) + "»";
  };
  for (const script::ColouredSpan& span : colouring.spans) {
    add(KindLetter(span.kind), static_cast<std::size_t>(span.start),
        static_cast<std::size_t>(span.length));
  }
  if (colouring.underline_start != script::LineColouring::kNoUnderline) {
    // The underline has no length of its own: npos makes substr run to the end of the line.
    add('~', static_cast<std::size_t>(colouring.underline_start), std::u16string_view::npos);
  }
  return text;
}

void PrintTo(const ColourCase& c, std::ostream* os) { *os << '"' << Utf8(c.line) << '"'; }

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << '"' << Utf8(c.line) << "\" at " << c.cursor;
}

}  // namespace konturin::testing
