#include "app/window/uhelp.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextOption>
#include <QVBoxLayout>

THelpForm* HelpForm = nullptr;

namespace {

// Fixed text: deliberately not generated from the interpreter's keyword or colour tables,
// which accept spellings the card does not list. The help window's tests hold the card against
// those tables.
QString HelpText() {
  const QStringList lines = {
      "Команды:",
      "",
      "Установить X, Y",
      "Линия к X1, Y1",
      "Линия X1, Y1, X2, Y2",
      "Окружность X, Y, R",
      "Эллипс X1, Y1, X2, Y2",
      "Прямоугольник X1, Y1, X2, Y2",
      "Цвет_рисования ЦВЕТ",
      "Цвет_закраски ЦВЕТ",
      "Закрасить X, Y, ЦВЕТ ГРАНИЦЫ",
      "//",
      "",
      "Цвета:",
      "",
      "ЧЕРНЫЙ",
      "КРАСНЫЙ",
      "ЗЕЛЕНЫЙ",
      "ЖЕЛТЫЙ",
      "СИНИЙ",
      "МАЛИНОВЫЙ",
      "ГОЛУБОЙ",
      "БЕЛЫЙ",
  };
  // Joined without a trailing break, which would add a 24th, empty line.
  return lines.join('\n');
}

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
