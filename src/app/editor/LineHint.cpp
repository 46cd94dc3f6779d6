#include "app/editor/LineHint.h"

#include <QTextBlock>
#include <optional>
#include <string>

#include "app/editor/EditorLines.h"
#include "script/FaultHint.h"

namespace konturin::app {

QString HintOfLine(QStringView line) {
  std::string utf8;
  AppendUtf8(line, utf8);
  const std::optional<script::FaultHint> hint = script::HintForLine(utf8);
  return hint ? QString::fromStdString(hint->text) : QString();
}

// A block's revision stays when a line break after it is removed; its length changes then,
// unless nothing changed at all (ScriptHighlighter.cpp tells the same).
QString BlockHint::Of(const QTextBlock& block) {
  if (block.blockNumber() != number_ || block.revision() != revision_ ||
      block.length() != length_) {
    number_ = block.blockNumber();
    revision_ = block.revision();
    length_ = block.length();
    hint_ = HintOfLine(block.text());
  }
  return hint_;
}

}  // namespace konturin::app
