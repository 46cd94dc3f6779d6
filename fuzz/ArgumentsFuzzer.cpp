// Any bytes as a command's argument text. Both readers are applied token after token until the
// text is used up; each step must cut exactly what the reference cuts, leave a suffix of the
// text it was given, and agree with the reference on whether the token is valid and its value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzCheck.h"
#include "ReferenceArguments.h"
#include "raster/Color.h"
#include "script/Arguments.h"

namespace konturin::fuzz {
namespace {

// What is left must lie inside what was given, flush with its end: nothing before the text and
// nothing after it was looked at or handed back.
void CheckIsSuffix(std::string_view before, std::string_view after) {
  FUZZ_CHECK(after.size() <= before.size());
  if (after.empty()) return;
  FUZZ_CHECK(after.data() >= before.data());
  FUZZ_CHECK(after.data() + after.size() == before.data() + before.size());
}

void CheckIntegers(std::string_view params) {
  while (!params.empty()) {
    const ReferenceCut expected = ReferenceCutToken(params);
    const std::optional<std::int32_t> expected_value = ReferenceInteger(expected.token);
    std::string_view rest = params;
    std::int32_t value = 0;
    const bool ok = script::CutInt(rest, value);
    CheckIsSuffix(params, rest);
    FUZZ_CHECK(rest == expected.rest);
    FUZZ_CHECK(ok == expected_value.has_value());
    if (ok) FUZZ_CHECK(value == *expected_value);
    params = rest;
  }
}

void CheckColors(std::string_view params) {
  while (!params.empty()) {
    const ReferenceCut expected = ReferenceCutToken(params);
    const std::optional<std::uint32_t> expected_color = ReferenceColor(expected.token);
    std::string_view rest = params;
    raster::TGraphicsColor color = 0x12345678;
    const bool ok = script::CutColor(rest, color);
    CheckIsSuffix(params, rest);
    FUZZ_CHECK(rest == expected.rest);
    FUZZ_CHECK(ok == expected_color.has_value());
    FUZZ_CHECK(color == (ok ? *expected_color : 0x12345678u));
    params = rest;
  }
}

}  // namespace
}  // namespace konturin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer's buffer is exactly `size` bytes on the heap, so a read past the text is an
  // AddressSanitizer report.
  const std::string_view params(reinterpret_cast<const char*>(data), size);
  konturin::fuzz::CheckIntegers(params);
  konturin::fuzz::CheckColors(params);
  return 0;
}
