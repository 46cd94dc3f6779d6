/*
 * Answers tooltip requests on the editor's viewport: the pointer is mapped to a text position, the
 * line is coloured to find where its underline starts, and the hint is looked up only over that
 * part.
 */
#include "app/editor/FaultTooltips.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include "app/editor/LineColouring.h"

namespace konturin::app {

FaultTooltips::FaultTooltips(QPlainTextEdit* editor)
    : QObject(editor), editor_(editor), viewport_(editor->viewport()) {
  // Help events reach the viewport with positions in its own coordinates, which cursorForPosition
  // and cursorRect use too.
  viewport_->installEventFilter(this);
}

bool FaultTooltips::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_ || event->type() != QEvent::ToolTip) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  const QTextCursor cursor = editor_->cursorForPosition(help->pos());
  const QTextBlock block = cursor.block();
  // Only over the underline: beyond the line's end the pointer is over nothing.
  QTextCursor line_end(block);
  line_end.movePosition(QTextCursor::EndOfBlock);
  const bool over_text = help->pos().x() <= editor_->cursorRect(line_end).right();
  const LineColouring colouring = ColourLine(block.text());
  const bool underlined = over_text && colouring.underline_start != LineColouring::kNoUnderline &&
                          cursor.positionInBlock() >= colouring.underline_start;
  const QString hint = underlined ? hint_.Of(block) : QString();
  if (hint.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), hint, viewport_);
  }
  // Consumed with or without a hint, so the viewport's usual tooltip handling does not run as
  // well.
  return true;
}

}  // namespace konturin::app
