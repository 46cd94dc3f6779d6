// Any bytes as a script file. The lines read from it, once written and read again, must be the
// same lines, and writing them again must give the same bytes: opening and saving a file twice
// changes nothing after the first save.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "document/ScriptFormat.h"

namespace konturin::fuzz {
namespace {

// No line may keep a terminator or anything from the end-of-content byte on.
bool IsBareLine(std::string_view line) {
  return line.find_first_of(std::string_view("\r\n\x1a", 3)) == std::string_view::npos;
}

void CheckRoundTrip(std::string_view file) {
  const std::vector<std::string_view> lines = document::SplitScriptLines(file);
  std::size_t expected_size = 0;
  for (const std::string_view line : lines) {
    FUZZ_CHECK(IsBareLine(line));
    FUZZ_CHECK(line.data() >= file.data() &&
               line.data() + line.size() <= file.data() + file.size());
    expected_size += line.size() + 2;
  }
  const std::string written = document::JoinScriptLines(lines);
  FUZZ_CHECK(written.size() == expected_size);

  const std::vector<std::string_view> reread = document::SplitScriptLines(written);
  FUZZ_CHECK(reread == lines);
  FUZZ_CHECK(document::JoinScriptLines(reread) == written);
}

}  // namespace
}  // namespace konturin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  konturin::fuzz::CheckRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
