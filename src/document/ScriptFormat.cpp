#include "document/ScriptFormat.h"

#include <algorithm>
#include <cstring>

namespace konturin::document {
namespace {

constexpr char kEndOfContent = 26;  // Ctrl+Z: nothing after it belongs to the script

// The bytes before the first byte 26.
std::string_view ContentOf(std::string_view data) {
  const void* stop = std::memchr(data.data(), kEndOfContent, data.size());
  if (stop == nullptr) return data;
  return data.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - data.data()));
}

// The position of the next `byte` at or after `from`, or data.size(). Each byte is searched for
// on its own with memchr, which is far faster on long lines than testing byte by byte.
std::size_t NextOf(std::string_view data, char byte, std::size_t from) {
  const void* found = std::memchr(data.data() + from, byte, data.size() - from);
  if (found == nullptr) return data.size();
  return static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
}

}  // namespace

std::vector<std::string_view> SplitScriptLines(std::string_view data) {
  const std::string_view content = ContentOf(data);
  std::vector<std::string_view> lines;
  if (content.empty()) return lines;
  // Exact for LF and CR LF files, the usual ones; files with lone CRs grow the vector instead.
  lines.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);

  // The next CR and the next LF are remembered until the scan passes them, so every byte is
  // looked at once per search whatever mix of terminators the file has.
  std::size_t next_cr = NextOf(content, '\r', 0);
  std::size_t next_lf = NextOf(content, '\n', 0);
  std::size_t start = 0;
  while (start < content.size()) {
    if (next_cr < start) next_cr = NextOf(content, '\r', start);
    if (next_lf < start) next_lf = NextOf(content, '\n', start);
    const std::size_t end = std::min(next_cr, next_lf);
    lines.push_back(content.substr(start, end - start));
    if (end == content.size()) break;
    const bool cr_lf = content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
    start = end + (cr_lf ? 2 : 1);
  }
  return lines;
}

}  // namespace konturin::document
