#pragma once

#include <QFont>
#include <QPlainTextEdit>

#include "app/editor/EditorFontSize.h"
#include "app/editor/LineNumberGutter.h"

namespace konturin::app {

// The script editor: a plain text editor with the line numbers in a gutter on its left, the
// faulty line's number marked there, and a font size the user can change while it has focus
// (Ctrl+wheel, Ctrl+=, Ctrl+-, Ctrl+0). The size is not kept between runs.
class ScriptEditor final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ScriptEditor(QWidget* parent = nullptr);

  // The 0-based line whose number the gutter marks as faulty; -1 for none.
  void SetFaultLine(int index);
  int FaultLine() const { return fault_line_; }

  // The blocks between the viewport's top and bottom, found from the first visible one on.
  VisibleBlocks BlocksInView() const;

  LineNumberGutter* Gutter() const { return gutter_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateGutterWidth();
  void PlaceGutter();
  void UpdateGutter(const QRect& rect, int dy);
  void StepFontSize(int steps);
  void ApplyFontSizeKey(FontSizeKey key);

  LineNumberGutter* gutter_;
  const QFont default_font_;
  WheelSteps wheel_steps_;
  int fault_line_ = -1;
};

}  // namespace konturin::app
