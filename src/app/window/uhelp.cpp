#include "app/window/uhelp.h"

#include <QPlainTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

#include "script/HelpCard.h"

THelpForm* HelpForm = nullptr;

namespace {

QString HelpText() { return QString::fromStdString(konturin::script::HelpCardText()); }

QPlainTextEdit* CreateMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName("Memo1");
  memo->setPlainText(HelpText());
  memo->setReadOnly(true);
  // As in any read-only edit box, the keyboard moves and extends the selection too.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word longer than the line must still wrap, since there is no horizontal scroll bar.
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return memo;
}

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpForm");
  setWindowTitle("Справка");
  // Only the main window's closing should end the program, even while help is still open.
  setAttribute(Qt::WA_QuitOnClose, false);

  Memo1 = CreateMemo(this);
  // The margins keep the editor's distances to the window's edges as the window is resized.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 6, 8, 13);
  layout->setSpacing(0);
  layout->addWidget(Memo1);

  resize(295, 388);
  move(460, 112);
}
