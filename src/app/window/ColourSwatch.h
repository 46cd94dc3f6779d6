#pragma once

#include <QColor>
#include <QWidget>

namespace konturin::app {

// A small square of one colour in a thin frame.
class ColourSwatch final : public QWidget {
 public:
  ColourSwatch(QWidget* parent, int size);

  QColor Colour() const { return colour_; }
  void SetColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_ = Qt::white;
};

}  // namespace konturin::app
