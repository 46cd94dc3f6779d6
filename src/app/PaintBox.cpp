#include "app/PaintBox.h"

#include <QImage>
#include <QPainter>

namespace konturin::app {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
  // The whole surface is drawn on every paint, so Qt need not fill it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PaintBox::FaceColor() const {
  const QWidget* panel = parentWidget() != nullptr ? parentWidget() : this;
  return panel->palette().color(QPalette::Window);
}

void PaintBox::paintEvent(QPaintEvent* /*event*/) {
  if (surface_.Width() != width() || surface_.Height() != height()) {
    surface_.Resize(width(), height());
  }
  // QColor::rgb() is 0xAARRGGBB, a pixel's layout.
  surface_.Erase(raster::ToColor(FaceColor().rgb()));
  if (OnPaint) OnPaint();
  const QImage image(reinterpret_cast<const uchar*>(surface_.Bits()), surface_.Width(),
                     surface_.Height(), surface_.BytesPerLine(), QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image);
}

}  // namespace konturin::app
