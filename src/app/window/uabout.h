#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;

// The modal dialog with the program's name, the author line and the author's web address.
class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  // Opens Label3's address with the user's default handler; the dialog stays open whatever
  // happens.
  void Label3Click();

  // Asks the desktop to open an address. Replaceable so that tests do not start a browser.
  std::function<bool(const QUrl&)> OpenDocument;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  bool label3_pressed_ = false;
};

extern TAboutForm* AboutForm;
