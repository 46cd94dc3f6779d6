#include "script/NumberSpelling.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/Arguments.h"

namespace konturin::script {
namespace {

constexpr std::uint32_t kLargestPositive = 2147483647u;

// The base prefixes the reader knows, longest first where one begins another.
struct Prefix {
  std::string_view text;
  unsigned base;
};
constexpr Prefix kPrefixes[] = {{"0x", 16}, {"0X", 16}, {"$", 16}, {"X", 16},
                                {"x", 16},  {"%", 2},   {"&", 8}};

std::string Digits(std::uint32_t magnitude, unsigned base, bool lower_case, int width) {
  char buffer[40];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, static_cast<int>(base)).ptr;
  std::string digits(buffer, end);
  if (!lower_case) {
    for (char& c : digits) {
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

// Whether `text` reads back as `value` when it stands after `lead` in its token.
bool ReadsAs(std::string_view lead, const std::string& text, std::int32_t value) {
  std::int32_t read = 0;
  return ReadInt(std::string(lead) + text, read) && read == value;
}

// The sign and the magnitude with which `spelling` writes `value`.
std::string Written(const NumberSpelling& spelling, std::int32_t value, int width) {
  const auto bits = static_cast<std::uint32_t>(value);
  std::string text;
  std::uint32_t magnitude = bits;
  if (spelling.pattern) {
    // Keeps the sign it had: -$FFFFFFFF, which reads as 1, goes on counting that way.
    if (spelling.sign != 0) text += spelling.sign;
    if (spelling.sign == '-') magnitude = 0u - bits;
  } else if (value < 0) {
    text += '-';
    magnitude = 0u - bits;
  } else if (spelling.sign == '+') {
    text += '+';
  }
  text += spelling.prefix;
  text += Digits(magnitude, spelling.base, spelling.lower_case, width);
  return text;
}

}  // namespace

NumberSpelling SpellingOf(std::string_view number) {
  NumberSpelling spelling;
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
    spelling.sign = number.front();
    number.remove_prefix(1);
  }
  for (const Prefix& prefix : kPrefixes) {
    if (number.starts_with(prefix.text) && number.size() > prefix.text.size()) {
      spelling.prefix = prefix.text;
      spelling.base = prefix.base;
      number.remove_prefix(prefix.text.size());
      break;
    }
  }
  if (number.size() > 1 && number.front() == '0') spelling.width = static_cast<int>(number.size());
  const bool lower_digit = number.find_first_of("abcdef") != std::string_view::npos;
  const bool upper_digit = number.find_first_of("ABCDEF") != std::string_view::npos;
  spelling.lower_case =
      lower_digit || (!upper_digit && (spelling.prefix == "x" || spelling.prefix == "0x"));
  if (spelling.base != 10) {
    std::uint32_t magnitude = 0;
    std::from_chars(number.data(), number.data() + number.size(), magnitude,
                    static_cast<int>(spelling.base));
    spelling.pattern = magnitude > kLargestPositive + (spelling.sign == '-' ? 1u : 0u);
  }
  return spelling;
}

std::optional<std::string> SpellLike(const NumberSpelling& spelling, std::int32_t value,
                                     std::string_view lead) {
  // Every base the reader knows holds every 32-bit value; only the token's length can stop
  // one, and then decimal, shorter than binary and octal, may still fit. Padding never makes
  // a number longer than it was.
  NumberSpelling decimal;
  decimal.sign = spelling.sign == '+' ? '+' : 0;
  const std::string candidates[] = {Written(spelling, value, spelling.width),
                                    Written(decimal, value, 0)};
  for (const std::string& candidate : candidates) {
    if (ReadsAs(lead, candidate, value)) return candidate;
  }
  return std::nullopt;
}

}  // namespace konturin::script
