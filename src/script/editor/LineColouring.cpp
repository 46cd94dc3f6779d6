#include "script/editor/LineColouring.h"

#include "script/editor/Utf16Positions.h"

namespace konturin::script {

LineColouring ColourLine(std::string_view line) {
  const LineScan scan = ScanLine(line);
  Utf16Positions positions(line);

  LineColouring colouring;
  colouring.spans.reserve(scan.pieces.size());
  for (const Piece& piece : scan.pieces) {
    const int start = positions.At(piece.begin);
    colouring.spans.push_back({start, positions.At(piece.end) - start, piece.kind});
  }
  if (scan.fault == LineScan::kNoFault) return colouring;
  if (scan.fault < line.size()) {
    colouring.underline_start = positions.At(scan.fault);
  } else {
    // A missing argument: the interpreter always reads the keyword before it finds one lacking.
    colouring.underline_start = colouring.spans.empty() ? 0 : colouring.spans.back().start;
  }
  return colouring;
}

}  // namespace konturin::script
