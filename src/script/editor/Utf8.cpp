/*
 * Encodes code points as UTF-8 and decodes them one character at a time. AppendUtf8 joins
 * surrogate pairs and hands each code point to AppendCodePoint; CharacterAt takes the length from
 * the lead byte, then checks the bytes that follow it.
 */
#include "script/editor/Utf8.h"

namespace konturin::script {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The number of bytes a lead byte announces, 0 for a byte that begins no sequence.
std::size_t SequenceSize(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, so they count as beginning nothing.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // Code points end at U+10FFFF, whose lead byte is 0xF4.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < size && IsLowSurrogate(text[i + 1])) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendCodePoint(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendCodePoint(kReplacement, out);
    } else {
      AppendCodePoint(unit, out);
    }
  }
}

Utf8Character CharacterAt(std::string_view utf8, std::size_t byte) {
  // The caller must pass an offset below the text's size.
  const auto lead = static_cast<unsigned char>(utf8[byte]);
  const std::size_t size = SequenceSize(lead);
  if (size == 1) return {lead, 1};
  // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
  if (size == 0 || byte + size > utf8.size()) return {kReplacement, 1};
  // Keeps the lead's own bits: the mask is 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t c = lead & (0x7Fu >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(utf8[byte + i]);
    if (!IsContinuation(next)) return {kReplacement, 1};
    c = (c << 6) | (next & 0x3Fu);
  }
  return {c, size};
}

}  // namespace konturin::script
