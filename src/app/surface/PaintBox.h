#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "app/editor/EditorFontSize.h"
#include "raster/Surface.h"

namespace konturin::app {

// The drawing surface: a raster buffer that OnPaint fills with the picture, normally of the
// widget's size, and every paint shows. Should the buffer be smaller than the widget for a
// moment (a pass for the new size still running), the rest shows the face colour of the panel
// beneath. The pointer over it is reported through the On… callbacks; the surface itself
// knows nothing of zoom or scripts.
class PaintBox final : public QWidget {
 public:
  explicit PaintBox(QWidget* parent);

  raster::Surface& Surface() { return surface_; }
  // The colour a picture starts from: the face colour of the panel beneath.
  raster::TGraphicsColor Background() const;
  // The buffer as it was last painted, borrowed without a copy: valid until the next paint.
  QImage Picture() const;

  std::function<void()> OnPaint;
  // The pointer moved to a pixel of the surface, or left it.
  std::function<void(QPoint pixel)> OnPointerAt;
  std::function<void()> OnPointerLeft;
  std::function<void(QPoint pixel)> OnDoubleClick;
  // Ctrl + wheel: +1 a notch away from the user, −1 a notch towards them.
  std::function<void(int notches)> OnZoomWheel;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QColor FaceColor() const;
  void PaintUncovered(QPainter& painter);

  raster::Surface surface_;
  // Fine-grained wheels and touchpads send fractions of a notch; they add up here, as over the
  // editor.
  WheelSteps wheel_steps_;
};

}  // namespace konturin::app
