// The pointer over the drawing surface: the script coordinates under it, inserting them into
// the script with a double-click, and zooming with Ctrl and the wheel.
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextCursor>

#include "app/surface/PaintBox.h"
#include "app/window/umain.h"
#include "script/SurfacePointer.h"

void TForm1::ConnectSurfacePointer() {
  PaintBox1->OnPointerAt = [this](QPoint pixel) {
    pointer_pixel_ = pixel;
    ShowCoordinates();
  };
  PaintBox1->OnPointerLeft = [this] {
    pointer_pixel_.reset();
    ShowCoordinates();
  };
  PaintBox1->OnDoubleClick = [this](QPoint pixel) { InsertCoordinates(pixel); };
  PaintBox1->OnZoomWheel = [this](int notches) { ZoomByWheel(notches); };
}

void TForm1::ShowCoordinates() {
  if (!pointer_pixel_) {
    CoordinatesLabel->clear();
    return;
  }
  CoordinatesLabel->setText(QString::fromStdString(konturin::script::CoordinatesText(
      pointer_pixel_->x(), pointer_pixel_->y(), TrackBar1->value())));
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
