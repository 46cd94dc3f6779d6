#include "app/editor/ScriptEditor.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QTextBlock>
#include <QWheelEvent>

namespace konturin::app {

ScriptEditor::ScriptEditor(QWidget* parent)
    : QPlainTextEdit(parent), gutter_(new LineNumberGutter(this)), default_font_(font()) {
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
  connect(this, &QPlainTextEdit::updateRequest, this, &ScriptEditor::UpdateGutter);
  UpdateGutterWidth();
}

void ScriptEditor::SetFaultLine(int index) {
  if (index == fault_line_) return;
  fault_line_ = index;
  gutter_->update();
}

VisibleBlocks ScriptEditor::BlocksInView() const {
  VisibleBlocks blocks;
  QTextBlock block = firstVisibleBlock();
  if (!block.isValid()) return blocks;
  int index = block.blockNumber();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int bottom = viewport()->height();
  while (block.isValid() && top < bottom) {
    ++blocks.visited;
    const qreal height = blockBoundingRect(block).height();
    if (block.isVisible() && top + height > 0) {
      blocks.shown.push_back({index, qRound(top), qRound(height)});
    }
    top += height;
    block = block.next();
    ++index;
  }
  return blocks;
}

void ScriptEditor::UpdateGutterWidth() {
  const int width = gutter_->WidthFor(blockCount());
  if (width == viewportMargins().left()) return;
  setViewportMargins(width, 0, 0, 0);
  PlaceGutter();
}

void ScriptEditor::PlaceGutter() {
  // Beside the viewport only: its y coordinates are then the viewport's, and it leaves the
  // horizontal scroll bar alone.
  const QRect text_area = viewport()->geometry();
  gutter_->setGeometry(contentsRect().left(), text_area.top(), viewportMargins().left(),
                       text_area.height());
}

void ScriptEditor::UpdateGutter(const QRect& rect, int dy) {
  if (dy != 0) {
    gutter_->scroll(0, dy);
  } else {
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  }
}

bool ScriptEditor::event(QEvent* event) {
  // Claims its keys before any shortcut of the window can take them.
  if (event->type() == QEvent::ShortcutOverride &&
      FontSizeKeyOf(*static_cast<QKeyEvent*>(event)) != FontSizeKey::kNone) {
    event->accept();
    return true;
  }
  return QPlainTextEdit::event(event);
}

void ScriptEditor::keyPressEvent(QKeyEvent* event) {
  const FontSizeKey key = FontSizeKeyOf(*event);
  if (key == FontSizeKey::kNone) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  ApplyFontSizeKey(key);
  event->accept();
}

void ScriptEditor::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    wheel_steps_.Clear();
    QPlainTextEdit::wheelEvent(event);
    return;
  }
  // Handled here whether or not the text is editable: the base class would zoom only a
  // read-only editor by its own rule and page through an editable one.
  StepFontSize(wheel_steps_.Add(event->angleDelta().y()));
  event->accept();
}

void ScriptEditor::ApplyFontSizeKey(FontSizeKey key) {
  switch (key) {
    case FontSizeKey::kLarger:
      StepFontSize(1);
      break;
    case FontSizeKey::kSmaller:
      StepFontSize(-1);
      break;
    case FontSizeKey::kDefault:
      setFont(default_font_);
      break;
    case FontSizeKey::kNone:
      break;
  }
}

void ScriptEditor::StepFontSize(int steps) {
  if (steps == 0) return;
  QFont resized = font();
  // A font given in pixels has no point size of its own; start from the one it comes out at.
  const qreal current =
      resized.pointSizeF() > 0 ? resized.pointSizeF() : QFontInfo(resized).pointSizeF();
  const qreal wanted = SteppedPointSize(current, steps);
  if (wanted == current) return;
  resized.setPointSizeF(wanted);
  setFont(resized);
}

// Runs for the viewport's resizes too (a scroll bar coming or going), which the scroll area
// passes on here.
void ScriptEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  PlaceGutter();
}

void ScriptEditor::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    UpdateGutterWidth();
    gutter_->update();
  }
}

}  // namespace konturin::app
