#pragma once

#include <QString>
#include <optional>

class QFileDialog;
class QPrinter;
class QWidget;

namespace konturin::app {

enum class Answer { Yes, No, Cancel };

// What to do with a recovery copy found at the start.
enum class RecoveryAnswer { Restore, Delete, Keep };

// Every modal question, error box and file dialog of the main window goes through here, so
// that tests can answer them without a nested event loop.
class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // "Вопрос" with Yes and No; Escape and the close box count as No.
  virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
  // "Вопрос" with Yes, No and Cancel; Escape and the close box count as Cancel.
  virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
  // "Восстановление" with Yes and No. Only No deletes the copy: Escape and the close box keep
  // it for the next start, since a box dismissed in a hurry must not cost the work it offers.
  virtual RecoveryAnswer AskRecovery(QWidget* parent, const QString& text) = 0;
  // "Ошибка" with one OK button.
  virtual void ShowErrorBox(QWidget* parent, const QString& text) = 0;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> GetOpenFileName() = 0;
  virtual std::optional<QString> GetSaveFileName() = 0;
  // The name to save the picture under; the picture has a dialog of its own, so that the
  // script's folder and name are not offered for it, nor its for the script.
  virtual std::optional<QString> GetSavePictureFileName() = 0;
  // The target picture to draw towards: a PNG file or a script.
  virtual std::optional<QString> GetTargetFileName() = 0;
  // The system's print dialog, which sets `printer` up; false when the user cancelled.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The real boxes (QMessageBox, and a box of the program's own for recovery) and the window's own
// file dialogs, which remember the folder and the name last chosen in them.
class QtUserDialogs final : public UserDialogs {
 public:
  QtUserDialogs(QFileDialog* open_dialog, QFileDialog* save_dialog,
                QFileDialog* save_picture_dialog, QFileDialog* target_dialog)
      : open_dialog_(open_dialog),
        save_dialog_(save_dialog),
        save_picture_dialog_(save_picture_dialog),
        target_dialog_(target_dialog) {}

  bool AskYesNo(QWidget* parent, const QString& text) override;
  Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  RecoveryAnswer AskRecovery(QWidget* parent, const QString& text) override;
  void ShowErrorBox(QWidget* parent, const QString& text) override;
  std::optional<QString> GetOpenFileName() override;
  std::optional<QString> GetSaveFileName() override;
  std::optional<QString> GetSavePictureFileName() override;
  std::optional<QString> GetTargetFileName() override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;

 private:
  QFileDialog* open_dialog_;
  QFileDialog* save_dialog_;
  QFileDialog* save_picture_dialog_;
  QFileDialog* target_dialog_;
};

}  // namespace konturin::app
