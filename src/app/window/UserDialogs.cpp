#include "app/window/UserDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "app/window/RecoveryBox.h"

namespace konturin::app {
namespace {

QMessageBox::StandardButton RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                   const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, text, buttons, parent);
  // The text may quote a script line or a file name: "<b>" in it is shown, not obeyed.
  box.setTextFormat(Qt::PlainText);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A box lays out its whole text, at microseconds a character: the line of an unknown command
// that runs to megabytes would freeze the program for minutes. So a long text keeps its start
// and its end, which holds the line number, with an ellipsis between them.
constexpr qsizetype kLongestBoxText = 4000;
constexpr qsizetype kKeptEnd = 200;

QString BoxText(const QString& text) {
  if (text.size() <= kLongestBoxText) return text;
  return text.left(kLongestBoxText - kKeptEnd - 1) + QChar(0x2026) + text.right(kKeptEnd);
}

std::optional<QString> RunFileDialog(QFileDialog* dialog) {
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // Offered again next time, as the name last chosen in this dialog.
  dialog->selectFile(chosen.front());
  return chosen.front();
}

}  // namespace

bool QtUserDialogs::AskYesNo(QWidget* parent, const QString& text) {
  return RunBox(parent, QMessageBox::Question, QStringLiteral("Вопрос"), text,
                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtUserDialogs::AskYesNoCancel(QWidget* parent, const QString& text) {
  switch (RunBox(parent, QMessageBox::Question, QStringLiteral("Вопрос"), text,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

RecoveryAnswer QtUserDialogs::AskRecovery(QWidget* parent, const QString& text) {
  return AskRecoveryInBox(parent, text);
}

void QtUserDialogs::ShowErrorBox(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Critical, QStringLiteral("Ошибка"), BoxText(text), QMessageBox::Ok);
}

std::optional<QString> QtUserDialogs::GetOpenFileName() { return RunFileDialog(open_dialog_); }

std::optional<QString> QtUserDialogs::GetSaveFileName() { return RunFileDialog(save_dialog_); }

std::optional<QString> QtUserDialogs::GetSavePictureFileName() {
  return RunFileDialog(save_picture_dialog_);
}

std::optional<QString> QtUserDialogs::GetTargetFileName() { return RunFileDialog(target_dialog_); }

bool QtUserDialogs::SetUpPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace konturin::app
