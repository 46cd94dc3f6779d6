/*
 * Cuts a parameter text into comma-separated tokens and reads a token as a 32-bit integer or a
 * colour word. The fuzz target calls ReferenceCutToken first, passes its token to ReferenceInteger
 * or ReferenceColor, and compares the results with the real readers'. No state is kept between
 * calls, and a cut holds views into the caller's text, which must outlive it.
 */
#include "ReferenceArguments.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace konturin::fuzz {
namespace {

// Counted in bytes before blanks and leading zeros are skipped, so 256 zeros are refused although
// their value would be 0.
constexpr std::size_t kLongestToken = 255;

std::optional<unsigned> DigitOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

// Reads a base prefix at `pos`, moving past it, and returns the base (10 without a prefix).
unsigned ReadBase(std::string_view token, std::size_t& pos) {
  if (pos >= token.size()) return 10;
  const char c = token[pos];
  if (c == '$' || c == 'X' || c == 'x') {
    pos += 1;
    return 16;
  }
  if (c == '%') {
    pos += 1;
    return 2;
  }
  if (c == '&') {
    pos += 1;
    return 8;
  }
  // The 0 belongs to a prefix just when an X follows: 0x1F continues at the 1 in base 16, while
  // 012 stays decimal 12.
  if (c == '0' && pos + 1 < token.size() && (token[pos + 1] == 'X' || token[pos + 1] == 'x')) {
    pos += 2;
    return 16;
  }
  return 10;
}

// Maps any whole number onto the signed 32-bit value with the same low 32 bits.
std::int32_t Wrap32(__int128 value) {
  const __int128 modulus = __int128{1} << 32;
  // The remainder takes the sign of the dividend, hence the correction below: -1 becomes
  // 4294967295, which is at least 2^31 and so folds back to -1.
  __int128 low = value % modulus;
  if (low < 0) low += modulus;
  if (low >= (modulus >> 1)) low -= modulus;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(low));
}

}  // namespace

// Skips leading spaces but not tabs, and keeps trailing spaces in the token. A trailing comma
// leaves the same empty rest as no comma, so a caller looping until the text is empty sees one
// token in "1,".
ReferenceCut ReferenceCutToken(std::string_view params) {
  std::size_t start = 0;
  while (start < params.size() && params[start] == ' ') ++start;
  std::size_t comma = start;
  while (comma < params.size() && params[comma] != ',') ++comma;
  if (comma == params.size()) return {params.substr(start), {}};
  return {params.substr(start, comma - start), params.substr(comma + 1)};
}

std::optional<std::int32_t> ReferenceInteger(std::string_view token) {
  if (token.empty() || token.size() > kLongestToken) return std::nullopt;
  std::size_t pos = 0;
  while (pos < token.size() && (token[pos] == ' ' || token[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < token.size() && (token[pos] == '-' || token[pos] == '+')) {
    negative = token[pos] == '-';
    ++pos;
  }
  // The sign comes before the prefix: -$10 is -16, but $-10 fails at the minus.
  const unsigned base = ReadBase(token, pos);
  while (pos + 1 < token.size() && token[pos] == '0') ++pos;
  // The zero skip stops at the last character, so the end is reached here when no digit follows
  // the sign or prefix.
  if (pos >= token.size()) return std::nullopt;

  // At most 255 digits of base 16 would not fit even 128 bits, so the sum saturates just above
  // the largest limit; every digit is still checked.
  const __int128 saturation = __int128{1} << 40;
  __int128 magnitude = 0;
  for (; pos < token.size(); ++pos) {
    const std::optional<unsigned> digit = DigitOf(token[pos]);
    if (!digit || *digit >= base) return std::nullopt;
    magnitude = magnitude * base + *digit;
    if (magnitude > saturation) magnitude = saturation;
  }
  // A prefixed number may fill all 32 bits under either sign: $FFFFFFFF wraps to -1 and -$FFFFFFFF
  // to 1.
  const __int128 limit = base != 10 ? (__int128{1} << 32) - 1
                         : negative ? (__int128{1} << 31)
                                    : (__int128{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  return Wrap32(negative ? -magnitude : magnitude);
}

std::optional<std::uint32_t> ReferenceColor(std::string_view token) {
  struct Word {
    std::string_view text;
    std::uint32_t color;
  };
  static constexpr Word kWords[] = {
      {"ЧЕРНЫЙ", 0x000000},  {"ЧЁРНЫЙ", 0x000000},  {"КРАСНЫЙ", 0x0000FF}, {"ЗЕЛЕНЫЙ", 0x008000},
      {"ЖЕЛТЫЙ", 0x00FFFF},  {"ЖЁЛТЫЙ", 0x00FFFF},  {"СИНИЙ", 0xFF0000},   {"МАЛИНОВЫЙ", 0xFF00FF},
      {"РОЗОВЫЙ", 0xFF00FF}, {"ГОЛУБОЙ", 0xFFFF00}, {"БЕЛЫЙ", 0xFFFFFF},
  };
  // The match is byte for byte, so lower case or a trailing space is refused.
  for (const Word& word : kWords) {
    if (word.text == token) return word.color;
  }
  return std::nullopt;
}

}  // namespace konturin::fuzz
