// The drawing surface as a view: zoom, redraw, the error boxes and the faulty line's mark.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextBlock>

#include "app/editor/EditorLines.h"
#include "app/editor/ScriptColours.h"
#include "app/editor/ScriptEditor.h"
#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/window/umain.h"

void TForm1::ShowCodeError() {
  // No modal loop may run inside a paint: the box comes once the paint is over, with the
  // message as it stood at the fault.
  const QString text = QString::fromStdString(passes_->ErrorText());
  QMetaObject::invokeMethod(
      this, [this, text] { ShowError(text); }, Qt::QueuedConnection);
}

void TForm1::ShowError(const QString& S) {
  dialogs_->ShowErrorBox(this, S);
  QCoreApplication::postEvent(this, new QEvent(WM_REPAINTPAINTBOX));
}

void TForm1::RepaintPaintBox(QEvent* /*Msg*/) { PaintBox1->repaint(); }

void TForm1::RedrawActionExecute(QObject* /*Sender*/) {
  ForgetErrorLine();
  PaintBox1->repaint();
}

void TForm1::TrackBar1Change(QObject* /*Sender*/) {
  ZoomOutAction->setEnabled(TrackBar1->value() > TrackBar1->minimum());
  ZoomInAction->setEnabled(TrackBar1->value() < TrackBar1->maximum());
  Scale = TrackBar1->value();
  PaintBox1->repaint();
}

void TForm1::ZoomInActionExecute(QObject* /*Sender*/) {
  if (TrackBar1->value() < TrackBar1->maximum()) TrackBar1->setValue(TrackBar1->value() + 1);
}

void TForm1::ZoomOutActionExecute(QObject* /*Sender*/) {
  if (TrackBar1->value() > TrackBar1->minimum()) TrackBar1->setValue(TrackBar1->value() - 1);
}

void TForm1::ForgetErrorLine() {
  passes_->ForgetErrorLine();
  UpdateErrorMark();
}

void TForm1::UpdateErrorMark() {
  const int error_line = passes_->Carried().ErrorLineNum;
  if (marked_line_ == error_line) return;
  marked_line_ = error_line;
  QList<QTextEdit::ExtraSelection> marks;
  const QTextBlock block = Memo1->document()->findBlockByNumber(marked_line_);
  if (marked_line_ >= 0 && block.isValid()) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(block);
    mark.format.setBackground(konturin::app::ScriptColoursFor(Memo1->palette()).fault_line);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks.append(mark);
  }
  Memo1->setExtraSelections(marks);
  static_cast<konturin::app::ScriptEditor*>(Memo1)->SetFaultLine(marked_line_);
  ShowCoordinates();
}
