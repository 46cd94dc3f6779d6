/*
 * Turns the core's numeric palettes into two fixed sets of QColor, one for light and one for dark
 * backgrounds, and picks between them by the editor's background. Callers get references to these
 * constants, so nothing is built per lookup.
 */
#include "app/editor/ScriptColours.h"

#include <QPalette>
#include <cstdint>

#include "script/EditorPalette.h"

namespace konturin::app {
namespace {

// QColor::fromRgb ignores the alpha byte, so each colour comes out opaque.
ScriptColours FromPalette(const script::EditorPalette& palette, std::uint32_t fault_line) {
  return {
      .keyword = QColor::fromRgb(palette.keyword),
      .color_word = QColor::fromRgb(palette.color_word),
      .number = QColor::fromRgb(palette.number),
      .comma = QColor::fromRgb(palette.comma),
      .comment = QColor::fromRgb(palette.comment),
      .fault = QColor::fromRgb(palette.fault),
      .fault_line = QColor::fromRgb(fault_line),
  };
}

const ScriptColours kOnLight = FromPalette(script::kPaletteOnLight, script::kFaultLineTint);
const ScriptColours kOnDark = FromPalette(script::kPaletteOnDark, script::kFaultLineTintOnDark);

}  // namespace

const QColor& ScriptColours::Of(script::PieceKind kind) const {
  switch (kind) {
    case script::PieceKind::Keyword:
      return keyword;
    case script::PieceKind::ColorWord:
      return color_word;
    case script::PieceKind::Number:
      return number;
    case script::PieceKind::Comma:
      return comma;
    // Leaves the switch instead of returning, so the function ends in a return for a value outside
    // the enumeration too.
    case script::PieceKind::Comment:
      break;
  }
  return comment;
}

const ScriptColours& ScriptColoursFor(const QPalette& palette) {
  // Lightness runs from 0 to 255: 127 still counts as dark, 128 as light.
  return palette.color(QPalette::Base).lightness() < 128 ? kOnDark : kOnLight;
}

}  // namespace konturin::app
