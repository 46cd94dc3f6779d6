// The faulty line's hint in the window: in the label right of the zoom slider while the cursor
// is on that line, and as the tooltip of the wavy underline; for every line of the table the
// core's and the page's tests read too (tests/script/fault_hint_cases.txt).
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include "MainWindowFixture.h"
#include "support/FaultHintCases.h"

namespace {

using konturin::testing::FaultHintCase;
using konturin::testing::MissedFacts;

const QString kGoodLine = QStringLiteral("Линия 10, 10, 50, 10");

class FaultHintsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    FocusTheEditor();
  }

  // The script in the editor, drawn, and its fault's box answered.
  void Draw(const QString& text) {
    SetScript(text);
    form_->RedrawActionExecute(nullptr);
    Settle();
  }

  QLabel* Label() const { return form_->findChild<QLabel*>(QStringLiteral("CoordinatesLabel")); }

  void PutCursorOnLine(int index) {
    Memo()->setTextCursor(QTextCursor(Memo()->document()->findBlockByNumber(index)));
    Settle();
  }

  // What the editor's tooltip says with the pointer over a character of a line; empty when it
  // shows none.
  QString TooltipOver(int line, int position) {
    QTextCursor cursor(Memo()->document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + position);
    const QPoint at = Memo()->cursorRect(cursor).center() + QPoint(2, 0);
    QWidget* viewport = Memo()->viewport();
    QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
};

// The line below a good one, as a learner's script has it: the label tells its hint while the
// cursor is on it, and nothing on the good line.
TEST_F(FaultHintsTest, TheLabelTellsTheHintOfEveryLineOfTheTable) {
  for (const FaultHintCase& c : konturin::testing::FaultHintCases()) {
    SCOPED_TRACE(c.line);
    Draw(kGoodLine + QLatin1Char('\n') + QString::fromStdString(c.line));
    PutCursorOnLine(0);
    EXPECT_TRUE(Label()->toolTip().isEmpty()) << Label()->toolTip().toStdString();
    PutCursorOnLine(1);
    const QString hint = Label()->toolTip();
    if (c.kind == "none") {
      EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
      EXPECT_EQ(State().ErrorLineNum(), -1);
      continue;
    }
    EXPECT_EQ(State().ErrorLineNum(), 1);
    EXPECT_EQ(MissedFacts(c, hint.toStdString()), "") << hint.toStdString();
    // The label shows the hint itself, as far as there is room.
    EXPECT_TRUE(Label()->text().contains(hint.left(20))) << Label()->text().toStdString();
  }
}

// The boxes and the messages stay as they were: one box a fault, with the message alone.
TEST_F(FaultHintsTest, TheMessageBoxKeepsItsText) {
  Draw(kGoodLine + QStringLiteral("\nОкружность 100, 100"));
  ASSERT_EQ(dialogs_->ErrorTexts().size(), 1u);
  EXPECT_EQ(dialogs_->ErrorTexts().back(),
            QStringLiteral("Ошибка в команде Окружность (строка 2)"));
}

// The label keeps the coordinates and adds the hint after them; a line of megabytes gets the
// same short hint.
TEST_F(FaultHintsTest, TheHintOfAHugeLineIsShortInTheLabel) {
  Draw(QStringLiteral("Окружность 1, 2, 3 ") + QString(2 * 1024 * 1024, QLatin1Char('x')));
  PutCursorOnLine(0);
  EXPECT_TRUE(Label()->toolTip().startsWith(QStringLiteral("После «3» стоит лишнее")))
      << Label()->toolTip().toStdString();
  EXPECT_LT(Label()->text().size(), 400);
}

// In step mode the label shows the faulty line's message when the cursor reaches that line, and
// the hint after it.
TEST_F(FaultHintsTest, StepModeShowsTheHintAfterTheMessage) {
  Draw(kGoodLine + QStringLiteral("\nОкружность 100, 100"));
  PutCursorOnLine(0);
  Action("StepAction")->trigger();
  Settle();
  EXPECT_TRUE(Label()->toolTip().isEmpty());
  PutCursorOnLine(1);
  const QString text = Label()->text();
  const qsizetype message = text.indexOf(QStringLiteral("Ошибка в команде Окружность (строка 2)"));
  const qsizetype hint = text.indexOf(QStringLiteral("Окружности нужны три числа"));
  EXPECT_GE(message, 0) << text.toStdString();
  EXPECT_GT(hint, message) << text.toStdString();
  EXPECT_EQ(dialogs_->ErrorBoxes().size(), 1u) << "no box in step mode";
}

TEST_F(FaultHintsTest, TheUnderlinesTooltipIsTheHint) {
  Draw(kGoodLine + QStringLiteral("\nОкружность 100 100, 50\nЦвет_рисования КРАСНЫ"));
  // Over the command word, which the interpreter read, and over a good line: no tooltip. Asked
  // first: a tooltip once shown takes a while to fade.
  ASSERT_FALSE(QToolTip::isVisible());
  EXPECT_EQ(TooltipOver(1, 2), QString());
  EXPECT_EQ(TooltipOver(0, 8), QString());
  // Over the underlined part of the faulty line, and of a line below it that the pass has not
  // reached, which is underlined all the same.
  const QString comma = TooltipOver(1, 12);
  EXPECT_TRUE(comma.startsWith(QStringLiteral("Между 100 и 100 нет запятой")))
      << comma.toStdString();
  const QString colour = TooltipOver(2, 16);
  EXPECT_TRUE(colour.contains(QStringLiteral("КРАСНЫЙ?"))) << colour.toStdString();
}

}  // namespace
