#pragma once

#include <QObject>
#include <QTextCharFormat>

#include "app/editor/ScriptColours.h"

class QPlainTextEdit;
class QTextBlock;

namespace konturin::app {

// Colours a script editor as the interpreter reads it (see LineColouring.h). Only what is about
// to be shown is coloured: just before the editor paints, each visible line whose text changed
// since it was last coloured gets its formats again, so opening or editing a document of
// millions of lines costs nothing for the lines nobody looks at. The formats live in each line's
// layout, beside the editor's extra selections, which stay as the window set them.
class ScriptHighlighter final : public QObject {
  Q_OBJECT

 public:
  // Belongs to the editor, which it may outlive only as long as the editor does.
  explicit ScriptHighlighter(QPlainTextEdit* editor);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseColours();
  void ColourVisibleBlocks();
  void ColourBlock(QTextBlock& block);

  QPlainTextEdit* editor_;
  // Kept apart: the viewport sends events while the editor is being destroyed, when the editor
  // can no longer be asked for it.
  QWidget* viewport_;
  ScriptColours colours_;
  // Bumped when the colours change, so that every line is coloured again as it is shown.
  int generation_ = 0;
};

}  // namespace konturin::app
