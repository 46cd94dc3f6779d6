#pragma once

#include <QPlainTextEdit>
#include <QTest>

// A script editor on its own, set up as the main window's and shown on the offscreen screen, so
// that it paints and its helpers see what a user would.
class ShownEditor {
 public:
  ShownEditor(int width, int height) {
    editor_.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_.resize(width, height);
    editor_.show();
    is_exposed_ = QTest::qWaitForWindowExposed(&editor_);
  }

  QPlainTextEdit& Editor() { return editor_; }
  bool IsExposed() const { return is_exposed_; }
  // One paint of what the editor shows, at once.
  void Paint() { editor_.viewport()->repaint(); }

 private:
  QPlainTextEdit editor_;
  bool is_exposed_ = false;
};
