// The pointer over the drawing surface: the script coordinates under it, inserting them into
// the script with a double-click, and zooming with Ctrl and the wheel.
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextCursor>

#include "app/surface/PaintBox.h"
#include "app/window/umain.h"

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

int TForm1::ScriptCoordinate(int pixel) const {
  // The pass draws the value v at v × zoom (the zoom is whole), so the nearest value is the
  // pixel divided by the zoom, rounded; its point lies at most zoom / 2 pixels away. Up to
  // zoom 3 the 3-pixel pen drawn there always covers the pixel; from zoom 4 on some pixels lie
  // between the points of two neighbouring values and no command can reach them exactly.
  const int zoom = TrackBar1->value();
  return (pixel + zoom / 2) / zoom;
}

void TForm1::ShowCoordinates() {
  if (!pointer_pixel_) {
    CoordinatesLabel->clear();
    return;
  }
  CoordinatesLabel->setText(QStringLiteral("X %1  Y %2")
                                .arg(ScriptCoordinate(pointer_pixel_->x()))
                                .arg(ScriptCoordinate(pointer_pixel_->y())));
}

void TForm1::InsertCoordinates(QPoint pixel) {
  QTextCursor cursor = Memo1->textCursor();
  // An edit block of its own: one undo takes back exactly the insertion, which would otherwise
  // merge with what was typed just before it. The change handler runs as for typing.
  cursor.beginEditBlock();
  cursor.insertText(
      QStringLiteral("%1, %2").arg(ScriptCoordinate(pixel.x())).arg(ScriptCoordinate(pixel.y())));
  cursor.endEditBlock();
  Memo1->setTextCursor(cursor);
  Memo1->setFocus(Qt::MouseFocusReason);
}

void TForm1::ZoomByWheel(int notches) {
  for (; notches > 0; --notches) ZoomInActionExecute(PaintBox1);
  for (; notches < 0; ++notches) ZoomOutActionExecute(PaintBox1);
}
