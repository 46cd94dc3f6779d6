#pragma once

#include <QObject>

#include "app/editor/LineHint.h"

class QPlainTextEdit;

namespace konturin::app {

// The hint of a faulty line as the tooltip of its wavy underline: over the underlined part of a
// line the interpreter rejects, the editor's tooltip tells what is wrong and what to try.
class FaultTooltips final : public QObject {
  Q_OBJECT

 public:
  // Belongs to the editor.
  explicit FaultTooltips(QPlainTextEdit* editor);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* editor_;
  QWidget* viewport_;
  BlockHint hint_;
};

}  // namespace konturin::app
