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
  // A paint soon, that runs OnPaint: the picture is to change. Several before it are one.
  void UpdatePicture();
  // A paint soon of the buffer as it is, and the overlay over it: no OnPaint, unless a paint
  // that needs one (UpdatePicture, or a buffer not of the widget's size) comes with it.
  void UpdateOverlay();

  std::function<void()> OnPaint;
  // Draws what the screen shows over the picture (never part of the buffer), after every paint.
  std::function<void(QPainter& painter)> OnOverlay;
  // The pointer moved to a pixel of the surface, or left it.
  std::function<void(QPoint pixel)> OnPointerAt;
  std::function<void()> OnPointerLeft;
  std::function<void(QPoint pixel)> OnDoubleClick;
  // A click of the left button with Ctrl held.
  std::function<void(QPoint pixel)> OnCtrlClick;
  // Ctrl + wheel: +1 a notch away from the user, −1 a notch towards them.
  std::function<void(int notches)> OnZoomWheel;
  // The picture in words, when a screen reader reads the surface's description: worked out only
  // then. Unset, the description is the widget's own.
  std::function<QString()> Describe;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QColor FaceColor() const;
  void PaintUncovered(QPainter& painter);

  raster::Surface surface_;
  bool picture_wanted_ = false;
  bool overlay_wanted_ = false;
  // Fine-grained wheels and touchpads send fractions of a notch; they add up here, as over the
  // editor.
  WheelSteps wheel_steps_;
};

}  // namespace konturin::app
