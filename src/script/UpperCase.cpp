#include "script/UpperCase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace konturin::script {
namespace {

// A run of lower-case letters whose capitals lie `delta` code points away. With `step` 2 only
// every other code point, starting at `first`, is a lower-case letter (the alternating
// capital/small blocks of Latin Extended-A and extended Cyrillic).
struct CaseRange {
  char32_t first;
  char32_t last;
  std::int32_t delta;
  char32_t step;
};

// Simple upper-case mappings of the two-byte UTF-8 range that scripts may plausibly contain.
// Characters of three or more bytes are left alone. No capital here needs more bytes than its
// small letter, which lets the conversion work in place.
constexpr CaseRange kTwoByteRanges[] = {
    {0x00B5, 0x00B5, 0x039C - 0x00B5, 1},  // micro sign -> Greek capital mu
    {0x00E0, 0x00F6, -0x20, 1},
    {0x00F8, 0x00FE, -0x20, 1},
    {0x00FF, 0x00FF, 0x0178 - 0x00FF, 1},
    {0x0101, 0x012F, -1, 2},
    {0x0131, 0x0131, 0x0049 - 0x0131, 1},  // dotless i -> I
    {0x0133, 0x0137, -1, 2},
    {0x013A, 0x0148, -1, 2},
    {0x014B, 0x0177, -1, 2},
    {0x017A, 0x017E, -1, 2},
    {0x017F, 0x017F, 0x0053 - 0x017F, 1},  // long s -> S
    {0x03AC, 0x03AC, 0x0386 - 0x03AC, 1},
    {0x03AD, 0x03AF, 0x0388 - 0x03AD, 1},
    {0x03B1, 0x03C1, -0x20, 1},
    {0x03C2, 0x03C2, 0x03A3 - 0x03C2, 1},  // final sigma
    {0x03C3, 0x03CB, -0x20, 1},
    {0x03CC, 0x03CC, 0x038C - 0x03CC, 1},
    {0x03CD, 0x03CE, 0x038E - 0x03CD, 1},
    {0x0430, 0x044F, -0x20, 1},
    {0x0450, 0x045F, -0x50, 1},
    {0x0461, 0x0481, -1, 2},
    {0x048B, 0x04BF, -1, 2},
    {0x04C2, 0x04CE, -1, 2},
    {0x04CF, 0x04CF, 0x04C0 - 0x04CF, 1},
    {0x04D1, 0x04FF, -1, 2},
    {0x0501, 0x052F, -1, 2},
    {0x0561, 0x0586, -0x30, 1},
};

char32_t UpperCodePoint(char32_t c) {
  // Cyrillic is what scripts hold most; spare it the table walk.
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  for (const CaseRange& range : kTwoByteRanges) {
    if (c < range.first) break;  // the table is sorted
    if (c <= range.last && (c - range.first) % range.step == 0) {
      return static_cast<char32_t>(static_cast<std::int32_t>(c) + range.delta);
    }
  }
  return c;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// Writes `c` (below U+0800) at `out` and returns the number of bytes written.
std::size_t PutUpToTwoBytes(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  out[0] = static_cast<char>(0xC0u | (c >> 6));
  out[1] = static_cast<char>(0x80u | (c & 0x3Fu));
  return 2;
}

// The one loop behind both forms. With kRecordOrigin, `origin` receives for every byte of `out`
// the offset in `text` of the character it came from, and one more entry: the size of `text`.
// The drawing pass takes the form without it, which compiles to the plain loop.
template <bool kRecordOrigin>
void UpperCaseInto(std::string_view text, std::string& out, std::vector<std::size_t>* origin) {
  out.assign(text);
  char* data = out.data();
  const std::size_t size = out.size();
  std::size_t write = 0;
  if constexpr (kRecordOrigin) origin->assign(size + 1, size);
  const auto put = [&](char c, std::size_t read) {
    if constexpr (kRecordOrigin) (*origin)[write] = read;
    data[write++] = c;
  };
  for (std::size_t read = 0; read < size;) {
    const auto byte = static_cast<unsigned char>(data[read]);
    if (byte >= 'a' && byte <= 'z') {
      put(static_cast<char>(byte - ('a' - 'A')), read);
      ++read;
      continue;
    }
    // Only a well-formed two-byte sequence is decoded. Every other byte, whether part of a
    // longer character or invalid, is copied as it stands, so a broken sequence never swallows
    // the bytes after it.
    const bool two_byte_lead = byte >= 0xC2 && byte <= 0xDF;
    if (two_byte_lead && read + 1 < size &&
        IsContinuation(static_cast<unsigned char>(data[read + 1]))) {
      const char32_t c =
          ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(data[read + 1]) & 0x3Fu);
      if constexpr (kRecordOrigin) {
        (*origin)[write] = read;
        (*origin)[write + 1] = read;
      }
      write += PutUpToTwoBytes(UpperCodePoint(c), data + write);
      read += 2;
      continue;
    }
    put(static_cast<char>(byte), read);
    ++read;
  }
  out.resize(write);
  if constexpr (kRecordOrigin) {
    origin->resize(write + 1);
    origin->back() = size;
  }
}

}  // namespace

void UTF8UpperCase(std::string_view text, std::string& out) {
  UpperCaseInto<false>(text, out, nullptr);
}

void UTF8UpperCase(std::string_view text, std::string& out, std::vector<std::size_t>& origin) {
  UpperCaseInto<true>(text, out, &origin);
}

UpperCasedLine::UpperCasedLine(std::string_view line) {
  // Upper-casing never lengthens a character, so a line of the same length kept every one.
  UTF8UpperCase(line, upper_);
  if (upper_.size() != line.size()) UTF8UpperCase(line, upper_, origin_);
}

std::string UTF8UpperCase(std::string_view text) {
  std::string out;
  UTF8UpperCase(text, out);
  return out;
}

}  // namespace konturin::script
