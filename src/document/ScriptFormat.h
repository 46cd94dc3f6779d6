#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace konturin::document {

// Splits a script file's bytes into lines: a line ends at LF, CR or CR LF; the content ends at
// the first byte 26 (or the end); the last line needs no terminator; bytes pass unchanged.
// The views point into `content`.
std::vector<std::string_view> SplitScriptLines(std::string_view content);

// Each line's bytes followed by CR LF; no lines give no bytes.
template <typename Lines>
std::string JoinScriptLines(const Lines& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += std::string_view(line).size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes.append(std::string_view(line));
    bytes.append("\r\n");
  }
  return bytes;
}

}  // namespace konturin::document
