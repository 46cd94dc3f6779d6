#pragma once

#include <QWidget>

class QPlainTextEdit;

// The reference card of commands and colour words. A plain top-level window, so the main
// window stays usable while it is open; closing it only hides it.
class THelpForm : public QWidget {
  Q_OBJECT

 public:
  explicit THelpForm(QWidget* parent = nullptr);

 private:
  QPlainTextEdit* Memo1 = nullptr;
};

extern THelpForm* HelpForm;
