#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/Arguments.h"

namespace konturin::script {
namespace {

constexpr std::size_t kMaxTokenBytes = 255;
constexpr std::uint32_t kMaxPositiveDecimal = 2147483647u;
constexpr std::uint32_t kMaxNegativeDecimal = 2147483648u;
// Hexadecimal, binary and octal numbers spell bit patterns, so they may use all 32 bits.
constexpr std::uint32_t kMaxBitPattern = 4294967295u;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Consumes an optional base prefix and returns the base it selects (10 without one).
unsigned CutBasePrefix(std::string_view& text) {
  if (text.empty()) return 10;
  switch (text.front()) {
    case '$':
    case 'X':
    case 'x':
      text.remove_prefix(1);
      return 16;
    case '%':
      text.remove_prefix(1);
      return 2;
    case '&':
      text.remove_prefix(1);
      return 8;
    default:
      break;
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'X' || text[1] == 'x')) {
    text.remove_prefix(2);
    return 16;
  }
  return 10;
}

bool ParseDigits(std::string_view digits, unsigned base, std::uint32_t limit,
                 std::uint32_t& value) {
  if (digits.empty()) return false;
  std::uint64_t accumulated = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return false;
    accumulated = accumulated * base + static_cast<unsigned>(digit);
    if (accumulated > limit) return false;
  }
  value = static_cast<std::uint32_t>(accumulated);
  return true;
}

}  // namespace

bool ReadInt(std::string_view text, std::int32_t& I) {
  if (text.size() > kMaxTokenBytes || text.empty()) return false;
  // A tab is no blank to the cut, which stops at it; the number itself then skips tabs and the
  // blanks among them, so a tab before a number is accepted (and before a colour word is not).
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const unsigned base = CutBasePrefix(text);
  const std::uint32_t limit =
      base != 10 ? kMaxBitPattern : (negative ? kMaxNegativeDecimal : kMaxPositiveDecimal);
  std::uint32_t magnitude = 0;
  if (!ParseDigits(text, base, limit, magnitude)) return false;
  I = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

}  // namespace konturin::script
