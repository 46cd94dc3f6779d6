#pragma once

#include <cstdint>

namespace konturin::script {

// The colours script editors give the scanner's pieces (0xRRGGBB), defined once for every
// front end: the desktop editor builds its QColors from them and the page its style sheet.
// Each text colour keeps a contrast of at least 4.5 : 1 with its background, and the light set
// also with the tint that marks the remembered faulty line.
struct EditorPalette {
  std::uint32_t keyword;
  std::uint32_t color_word;
  std::uint32_t number;
  std::uint32_t comma;
  std::uint32_t comment;
  std::uint32_t fault;  // the wavy underline of a line the interpreter rejects
};

inline constexpr EditorPalette kPaletteOnLight = {
    .keyword = 0x0033B3,
    .color_word = 0x871094,
    .number = 0x8A4B00,
    .comma = 0x555555,
    .comment = 0x236B23,
    .fault = 0xE00000,
};

inline constexpr EditorPalette kPaletteOnDark = {
    .keyword = 0x82AAFF,
    .color_word = 0xE394F0,
    .number = 0xF0A860,
    .comma = 0xB4B4B4,
    .comment = 0x84C884,
    .fault = 0xFF5C5C,
};

// The background of the line the drawing stopped at, under the light set's colours and under
// the dark set's.
inline constexpr std::uint32_t kFaultLineTint = 0xFFD6D6;
inline constexpr std::uint32_t kFaultLineTintOnDark = 0x4A1F1F;

}  // namespace konturin::script
