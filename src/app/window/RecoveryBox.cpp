/*
 * Asks a modal Yes/No question and turns the way the dialog closed into a RecoveryAnswer. Yes
 * arrives through the button box's accepted signal, No ends the dialog with a result code of its
 * own, and a dismissal falls to the default case, which keeps the copy.
 */
#include "app/window/RecoveryBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace konturin::app {
namespace {

// exec()'s result for "Нет"; Accepted is "Да" and Rejected is Escape or the close button.
constexpr int kDelete = 2;

QLabel* QuestionIcon(QDialog& box) {
  auto* icon = new QLabel(&box);
  QStyle* style = box.style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  icon->setPixmap(
      style->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, &box).pixmap(size, size));
  icon->setAlignment(Qt::AlignTop);
  return icon;
}

}  // namespace

RecoveryAnswer AskRecoveryInBox(QWidget* parent, const QString& text) {
  QDialog box(parent);
  box.setObjectName(QStringLiteral("RecoveryBox"));
  box.setWindowTitle(QStringLiteral("Восстановление"));

  auto* message = new QLabel(text, &box);
  // The text quotes a file name: "<b>" in it is shown, not obeyed.
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  // The button box's rejected signal, which No also emits, stays unconnected: sent to reject(), a
  // click on No would look the same as Escape and the copy would be kept.
  QObject::connect(buttons->button(QDialogButtonBox::No), &QPushButton::clicked, &box,
                   [&box] { box.done(kDelete); });
  buttons->button(QDialogButtonBox::Yes)->setDefault(true);

  auto* row = new QHBoxLayout;
  row->addWidget(QuestionIcon(box));
  row->addWidget(message, 1);
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(row);
  layout->addWidget(buttons);
  box.setSizeGripEnabled(false);
  // With Yes both the default and focused, Enter or Space pressed at once restores and does not
  // delete.
  buttons->button(QDialogButtonBox::Yes)->setFocus();

  switch (box.exec()) {
    case QDialog::Accepted:
      return RecoveryAnswer::Restore;
    case kDelete:
      return RecoveryAnswer::Delete;
    default:
      return RecoveryAnswer::Keep;
  }
}

}  // namespace konturin::app
