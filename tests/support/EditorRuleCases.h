#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "script/editor/LineColouring.h"

namespace konturin::testing {

// The cases of tests/script/editor_rules_cases.txt, the table every front end's tests hold the
// editor's rules against (its head says how it is written). Lines are UTF-16, as editors hold
// them; expectations UTF-8.
struct ColourCase {
  std::u16string line;
  std::string shown;
};

struct OfferCase {
  std::u16string line;
  int cursor;
  std::string words;  // "|" between them
  std::optional<int> prefix_start;
};

const std::vector<ColourCase>& ColourCases();
const std::vector<OfferCase>& OfferCases();

// UTF-8, an unpaired surrogate as U+FFFD, as the interpreter reads an editor's text.
std::string Utf8(std::u16string_view text);

// The letter the table writes for a kind of piece.
char KindLetter(script::PieceKind kind);

// A colouring as the table writes it: "K«Эллипс» ~«ы 1, 2, 3, 4»".
std::string DescribeColouring(std::u16string_view line, const script::LineColouring& colouring);

void PrintTo(const ColourCase& c, std::ostream* os);
void PrintTo(const OfferCase& c, std::ostream* os);

}  // namespace konturin::testing
