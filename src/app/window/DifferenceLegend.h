#pragma once

#include <QWidget>

namespace konturin::app {

// What the colours of the differences mean (script/DifferenceLegend.h): a swatch and its words
// for each, in a row.
class DifferenceLegend final : public QWidget {
 public:
  DifferenceLegend(QWidget* parent, int swatch_size);
};

}  // namespace konturin::app
