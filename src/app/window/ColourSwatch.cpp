/*
 * Paints a fixed square of one colour inside a one-pixel frame in the palette's text colour, and
 * asks for a repaint only when the colour really changes.
 */
#include "app/window/ColourSwatch.h"

#include <QPainter>

namespace konturin::app {

ColourSwatch::ColourSwatch(QWidget* parent, int size) : QWidget(parent) {
  setFixedSize(size, size);
}

void ColourSwatch::SetColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void ColourSwatch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::WindowText));
  painter.fillRect(rect().adjusted(1, 1, -1, -1), colour_);
}

}  // namespace konturin::app
