#pragma once

#include <QString>
#include <QStringView>

class QTextBlock;

namespace konturin::app {

// The core's hint (script/FaultHint.h) for a line as the editor holds it; empty for a line the
// pass reads without a fault.
QString HintOfLine(QStringView line);

// The same for one block of an editor, worked out once for each text the block holds: a label
// that asks again at every move of the pointer does not read a line of megabytes again.
class BlockHint {
 public:
  QString Of(const QTextBlock& block);

 private:
  int number_ = -1;
  int revision_ = -1;
  int length_ = -1;
  QString hint_;
};

}  // namespace konturin::app
