#include "app/surface/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "app/surface/SurfaceAccessible.h"
#include "picture/SurfaceImage.h"

namespace konturin::app {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
  // The whole surface is drawn on every paint, so Qt need not fill it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves are reported without a button held, for the coordinates under the pointer.
  setMouseTracking(true);
  InstallSurfaceAccessible();
}

QColor PaintBox::FaceColor() const {
  const QWidget* panel = parentWidget() != nullptr ? parentWidget() : this;
  return panel->palette().color(QPalette::Window);
}

QImage PaintBox::Picture() const { return picture::SurfaceImage(surface_); }

raster::TGraphicsColor PaintBox::Background() const {
  // QColor::rgb() is 0xAARRGGBB, a pixel's layout.
  return raster::ToColor(FaceColor().rgb());
}

void PaintBox::UpdatePicture() {
  picture_wanted_ = true;
  update();
}

void PaintBox::UpdateOverlay() {
  overlay_wanted_ = true;
  update();
}

void PaintBox::paintEvent(QPaintEvent* /*event*/) {
  // A paint asked for the overlay alone may have taken in one that was pending for a new size:
  // that one needs its pass.
  const bool fits = surface_.Width() == width() && surface_.Height() == height();
  const bool overlay_only = overlay_wanted_ && !picture_wanted_ && fits;
  overlay_wanted_ = false;
  picture_wanted_ = false;
  if (OnPaint && !overlay_only) OnPaint();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), Picture());
  PaintUncovered(painter);
  if (OnOverlay) OnOverlay(painter);
}

void PaintBox::PaintUncovered(QPainter& painter) {
  const int covered_width = std::min(surface_.Width(), width());
  const int covered_height = std::min(surface_.Height(), height());
  const QColor face = FaceColor();
  if (covered_width < width()) {
    painter.fillRect(QRect(covered_width, 0, width() - covered_width, height()), face);
  }
  if (covered_height < height()) {
    painter.fillRect(QRect(0, covered_height, covered_width, height() - covered_height), face);
  }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = event->position().toPoint();
  if (rect().contains(pixel)) {
    if (OnPointerAt) OnPointerAt(pixel);
  } else if (OnPointerLeft) {
    // Dragged beyond the edge with a button held: the pointer is no longer over the surface.
    OnPointerLeft();
  }
  QWidget::mouseMoveEvent(event);
}

void PaintBox::leaveEvent(QEvent* event) {
  if (OnPointerLeft) OnPointerLeft();
  QWidget::leaveEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  const QPoint pixel = event->position().toPoint();
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) &&
      rect().contains(pixel) && OnCtrlClick) {
    OnCtrlClick(pixel);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint pixel = event->position().toPoint();
  if (event->button() != Qt::LeftButton || !rect().contains(pixel)) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  if (OnDoubleClick) OnDoubleClick(pixel);
  event->accept();
}

void PaintBox::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    wheel_steps_.Clear();
    QWidget::wheelEvent(event);
    return;
  }
  event->accept();
  const int notches = wheel_steps_.Add(event->angleDelta().y());
  if (notches != 0 && OnZoomWheel) OnZoomWheel(notches);
}

}  // namespace konturin::app
