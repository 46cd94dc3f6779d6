#include "app/ScriptColours.h"

#include <QPalette>

namespace konturin::app {
namespace {

// Each text colour keeps a contrast of at least 4.5 : 1 with its background, and the light set
// also with the tint that marks the remembered faulty line.
const ScriptColours kOnLight = {
    .keyword = QColor(0x00, 0x33, 0xB3),
    .color_word = QColor(0x87, 0x10, 0x94),
    .number = QColor(0x8A, 0x4B, 0x00),
    .comma = QColor(0x55, 0x55, 0x55),
    .comment = QColor(0x23, 0x6B, 0x23),
    .fault = QColor(0xE0, 0x00, 0x00),
};

const ScriptColours kOnDark = {
    .keyword = QColor(0x82, 0xAA, 0xFF),
    .color_word = QColor(0xE3, 0x94, 0xF0),
    .number = QColor(0xF0, 0xA8, 0x60),
    .comma = QColor(0xB4, 0xB4, 0xB4),
    .comment = QColor(0x84, 0xC8, 0x84),
    .fault = QColor(0xFF, 0x5C, 0x5C),
};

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
    case script::PieceKind::Comment:
      break;
  }
  return comment;
}

const ScriptColours& ScriptColoursFor(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < 128 ? kOnDark : kOnLight;
}

}  // namespace konturin::app
