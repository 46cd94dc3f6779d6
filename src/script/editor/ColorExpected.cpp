/*
 * Scans the start of a line, then finds its command in upper case and counts commas to pick the
 * argument's kind from the command's row.
 */
#include "script/editor/ColorExpected.h"

#include <cstddef>
#include <string>

#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/LineScan.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::script {

bool ColorExpectedAfter(std::string_view head) {
  const LineScan scan = ScanLine(head);
  // A fault exactly at the end means something is still lacking there; an earlier one rules a
  // colour out.
  if (scan.fault != head.size() || scan.pieces.empty()) return false;
  const PieceKind last = scan.pieces.back().kind;
  if (last != PieceKind::Keyword && last != PieceKind::Comma) return false;

  const std::string upper = UTF8UpperCase(head);
  const Command* command = MatchCommand(WithoutLeadingBlanks(upper)).command;
  if (command == nullptr) return false;
  std::size_t argument = 0;
  // The keyword alone leaves index 0, two commas make it 2.
  for (const Piece& piece : scan.pieces) {
    if (piece.kind == PieceKind::Comma) ++argument;
  }
  return argument < command->arguments.size() &&
         command->arguments[argument] == ArgumentKind::Color;
}

}  // namespace konturin::script
