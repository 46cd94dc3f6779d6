#include "app/editor/LineColouring.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "app/editor/EditorLines.h"
#include "script/LineScan.h"

namespace konturin::app {
namespace {

// Turns byte offsets into a line's UTF-8 form into positions in its UTF-16 form. The UTF-8
// comes from AppendUtf8, so it is well formed: a four-byte character is a surrogate pair, any
// shorter one (U+FFFD for an unpaired surrogate included) a single unit. Offsets are asked in
// increasing order, so one walk over the line serves them all.
class Utf16Positions {
 public:
  explicit Utf16Positions(std::string_view utf8) : utf8_(utf8) {}

  int At(std::size_t byte) {
    if (byte < byte_) {
      byte_ = 0;
      unit_ = 0;
    }
    while (byte_ < byte) {
      const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8_[byte_]));
      byte_ += length;
      unit_ += length == 4 ? 2 : 1;
    }
    return unit_;
  }

 private:
  static std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    return lead < 0xF0 ? 3 : 4;
  }

  std::string_view utf8_;
  std::size_t byte_ = 0;
  int unit_ = 0;
};

}  // namespace

LineColouring ColourLine(QStringView line) {
  std::string utf8;
  AppendUtf8(line, utf8);
  const script::LineScan scan = script::ScanLine(utf8);
  Utf16Positions positions(utf8);

  LineColouring colouring;
  colouring.spans.reserve(scan.pieces.size());
  for (const script::Piece& piece : scan.pieces) {
    const int start = positions.At(piece.begin);
    colouring.spans.push_back({start, positions.At(piece.end) - start, piece.kind});
  }
  if (scan.fault == script::LineScan::kNoFault) return colouring;
  if (scan.fault < utf8.size()) {
    colouring.underline_start = positions.At(scan.fault);
  } else {
    // A missing argument: the interpreter always reads the keyword before it finds one lacking.
    colouring.underline_start = colouring.spans.empty() ? 0 : colouring.spans.back().start;
  }
  return colouring;
}

}  // namespace konturin::app
