#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "script/LineScan.h"

namespace konturin::web {

// The page's names of the scanner's piece kinds: its style classes (kt-keyword …) and the keys
// of the palette it reads. In the kinds' order, so that a kind's number is its row.
struct PieceKindName {
  script::PieceKind kind;
  std::string_view name;
};

inline constexpr PieceKindName kPieceKindNames[] = {
    {script::PieceKind::Keyword, "keyword"}, {script::PieceKind::ColorWord, "colorWord"},
    {script::PieceKind::Number, "number"},   {script::PieceKind::Comma, "comma"},
    {script::PieceKind::Comment, "comment"},
};

constexpr bool InTheKindsOrder() {
  for (std::size_t i = 0; i < std::size(kPieceKindNames); ++i) {
    if (static_cast<std::size_t>(kPieceKindNames[i].kind) != i) return false;
  }
  return true;
}
static_assert(InTheKindsOrder(), "a kind's number must be its row");

constexpr std::string_view NameOf(script::PieceKind kind) {
  return kPieceKindNames[static_cast<std::size_t>(kind)].name;
}

}  // namespace konturin::web
