#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "raster/Surface.h"

namespace konturin::app {

// The drawing surface: a raster buffer the size of the widget. Every paint erases the buffer
// to the face colour of the panel beneath, lets OnPaint draw into it and shows it.
class PaintBox final : public QWidget {
 public:
  explicit PaintBox(QWidget* parent);

  raster::Surface& Surface() { return surface_; }
  std::function<void()> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FaceColor() const;

  raster::Surface surface_;
};

}  // namespace konturin::app
