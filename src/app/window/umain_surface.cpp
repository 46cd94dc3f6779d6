// The pointer over the drawing surface: the script coordinates under it and the line that wrote
// the pixel there, inserting the coordinates into the script with a double-click, going to that
// line with Ctrl+click, and zooming with Ctrl and the wheel.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextBlock>
#include <QTextCursor>

#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/surface/TargetPicture.h"
#include "app/window/FileMessages.h"
#include "app/window/umain.h"
#include "script/SurfacePointer.h"

namespace {

// A faulty line's message in the label: the box's rule for a line of megabytes (start and end
// kept), then no wider than this, the end with the line number kept.
constexpr qsizetype kLongestLabelMessage = 300;
constexpr int kLabelMessageWidth = 300;
constexpr int kRecoveryFailureWidth = 500;
// The hint of the cursor's faulty line: as much as the tool bar has room for, and whole in the
// label's tooltip.
constexpr int kLabelHintWidth = 480;

QString LabelMessage(const QLabel& label, const std::string& message) {
  QString text = QString::fromStdString(message);
  if (text.size() > kLongestLabelMessage) {
    text =
        text.left(kLongestLabelMessage / 2) + QChar(0x2026) + text.right(kLongestLabelMessage / 2);
  }
  return label.fontMetrics().elidedText(text, Qt::ElideMiddle, kLabelMessageWidth);
}

}  // namespace

void TForm1::ConnectSurfacePointer() {
  PaintBox1->OnPointerAt = [this](QPoint pixel) {
    pointer_pixel_ = pixel;
    UpdateRecordWanted();
    ShowCoordinates();
  };
  PaintBox1->OnPointerLeft = [this] {
    pointer_pixel_.reset();
    pending_click_.reset();
    UpdateRecordWanted();
    ShowCoordinates();
  };
  PaintBox1->OnDoubleClick = [this](QPoint pixel) { InsertCoordinates(pixel); };
  PaintBox1->OnCtrlClick = [this](QPoint pixel) {
    pointer_pixel_ = pixel;
    UpdateRecordWanted();
    GoToLineAt(pixel);
    ShowCoordinates();
  };
  PaintBox1->OnZoomWheel = [this](int notches) { ZoomByWheel(notches); };
}

void TForm1::UpdateRecordWanted() {
  passes_->SetRecordWanted(pointer_pixel_.has_value() || ShowLineAction->isChecked());
}

void TForm1::ShowCoordinates() {
  QStringList parts;
  if (pointer_pixel_) {
    // Until the record of the picture is there, the coordinates alone.
    const konturin::script::PixelLines* record = passes_->Record();
    const int line =
        record == nullptr ? 0 : record->LineAt(pointer_pixel_->x(), pointer_pixel_->y());
    parts.append(QString::fromStdString(konturin::script::CoordinatesText(
        pointer_pixel_->x(), pointer_pixel_->y(), TrackBar1->value(), line)));
  }
  // Beside the coordinates, or alone while the pointer is elsewhere.
  if (target_) parts.append(MatchText());
  // In step mode a faulty line says so here, never in a box.
  const konturin::script::PassReport* shown = passes_->Shown();
  if (StepAction->isChecked() && passes_->ShowsDetached() && shown != nullptr &&
      shown->outcome == konturin::script::PassOutcome::Faulted) {
    parts.append(LabelMessage(*CoordinatesLabel, shown->ErrorText));
  }
  // The faulty line's hint while the cursor is on that line.
  const QString hint = CursorLineHint();
  if (!hint.isEmpty()) {
    parts.append(CoordinatesLabel->fontMetrics().elidedText(hint, Qt::ElideRight, kLabelHintWidth));
  }
  // Its start says what is wrong, so a long reason is cut at the end; the whole is the tip.
  const QString recovery_failure =
      recovery_failure_ ? konturin::app::RecoveryFailedText(*recovery_failure_) : QString();
  if (recovery_failure_) {
    parts.append(CoordinatesLabel->fontMetrics().elidedText(recovery_failure, Qt::ElideRight,
                                                            kRecoveryFailureWidth));
  }
  QStringList tips;
  if (!hint.isEmpty()) tips.append(hint);
  if (recovery_failure_) tips.append(recovery_failure);
  CoordinatesLabel->setToolTip(tips.join(QLatin1Char('\n')));
  CoordinatesLabel->setText(parts.join(QStringLiteral("    ")));
}

QString TForm1::CursorLineHint() {
  int faulty = marked_line_;
  const konturin::script::PassReport* shown = passes_->Shown();
  if (StepAction->isChecked() && passes_->ShowsDetached() && shown != nullptr &&
      shown->outcome == konturin::script::PassOutcome::Faulted) {
    faulty = shown->end.ErrorLineNum;
  }
  const QTextBlock block = Memo1->textCursor().block();
  if (faulty < 0 || block.blockNumber() != faulty) return {};
  return line_hint_.Of(block);
}

void TForm1::GoToLineAt(QPoint pixel) {
  const konturin::script::PixelLines* record = passes_->Record();
  if (record == nullptr) {
    // Done once the record of the picture comes.
    pending_click_ = pixel;
    return;
  }
  pending_click_.reset();
  const int line = record->LineAt(pixel.x(), pixel.y());
  if (line <= 0) return;
  const QTextBlock block = Memo1->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  Memo1->setTextCursor(QTextCursor(block));
  Memo1->ensureCursorVisible();
  Memo1->setFocus(Qt::MouseFocusReason);
}

void TForm1::InsertCoordinates(QPoint pixel) {
  QTextCursor cursor = Memo1->textCursor();
  // An edit block of its own: one undo takes back exactly the insertion, which would otherwise
  // merge with what was typed just before it. The change handler runs as for typing.
  cursor.beginEditBlock();
  cursor.insertText(QString::fromStdString(
      konturin::script::CoordinatesInsertion(pixel.x(), pixel.y(), TrackBar1->value())));
  cursor.endEditBlock();
  Memo1->setTextCursor(cursor);
  Memo1->setFocus(Qt::MouseFocusReason);
}

void TForm1::ZoomByWheel(int notches) {
  for (; notches > 0; --notches) ZoomInActionExecute(PaintBox1);
  for (; notches < 0; ++notches) ZoomOutActionExecute(PaintBox1);
}
