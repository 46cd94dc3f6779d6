#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace konturin::script {

// What the interpreter reads in one line, for front ends that show it: where its words, numbers
// and commas stand and where the reading fails. It runs the interpreter's own matching and
// readers, so a line looks valid exactly when it draws.
enum class PieceKind {
  Keyword,    // a command's keyword, and "К" after "Линия"
  ColorWord,  // a colour word the command accepted
  Number,     // an integer the command accepted
  Comma,      // a comma that ends an argument
  Comment,    // the whole of a comment line from its "//"
};

struct Piece {
  std::size_t begin;  // byte offsets into the line as written
  std::size_t end;
  PieceKind kind;
};

struct LineScan {
  static constexpr std::size_t kNoFault = static_cast<std::size_t>(-1);

  std::vector<Piece> pieces;  // in the order of the line
  // Byte offset of the first character the interpreter could not read: the start of an
  // unknown command, of a malformed argument or of what is left over; the line's size when an
  // argument is missing. kNoFault when the line draws, or is blank or a comment.
  std::size_t fault = kNoFault;
};

// Scans one line as a pass would read it at any zoom.
LineScan ScanLine(std::string_view line);

}  // namespace konturin::script
