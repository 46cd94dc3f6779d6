#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <set>
#include <string>

#include "app/window/uhelp.h"
#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/UpperCase.h"

namespace {

const QStringList kHelpLines = {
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

class HelpWindowTest : public ::testing::Test {
 protected:
  QPlainTextEdit* Memo() { return form_.findChild<QPlainTextEdit*>("Memo1"); }

  void ShowAndWait() {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // Lays the text out again at the window's current size.
  void ResizeAndSettle(int width, int height) {
    form_.resize(width, height);
    QApplication::processEvents();
    QApplication::processEvents();
  }

  QStringList MemoLines() {
    QStringList lines;
    for (QTextBlock block = Memo()->document()->begin(); block.isValid(); block = block.next()) {
      lines << block.text();
    }
    return lines;
  }

  THelpForm form_;
};

TEST_F(HelpWindowTest, OpensHiddenWithItsCaptionAndOneTextControl) {
  EXPECT_EQ(form_.objectName(), "HelpForm");
  EXPECT_EQ(form_.windowTitle(), "Справка");
  EXPECT_TRUE(form_.isWindow());
  EXPECT_FALSE(form_.isVisible());
  ASSERT_NE(Memo(), nullptr);
  EXPECT_EQ(form_.findChildren<QPlainTextEdit*>().size(), 1);
}

TEST_F(HelpWindowTest, ShowsItsTwentyThreeLinesInOrder) {
  EXPECT_EQ(MemoLines(), kHelpLines);
  EXPECT_EQ(Memo()->document()->blockCount(), 23);
}

// The card is fixed text, so it must be checked against the interpreter's own words: each
// command line selects a different command, every command is on the card, and every colour the
// interpreter knows is named by a word on the card that it accepts.
TEST_F(HelpWindowTest, TheCardAndTheInterpreterKnowTheSameCommandsAndColours) {
  using konturin::script::Commands;
  const qsizetype commands_start = kHelpLines.indexOf("Команды:") + 2;
  const qsizetype colours_start = kHelpLines.indexOf("Цвета:") + 2;
  std::set<const konturin::script::Command*> on_card;
  for (qsizetype i = commands_start; i < colours_start - 3; ++i) {
    const std::string upper = konturin::script::UTF8UpperCase(kHelpLines[i].toStdString());
    const auto matched = konturin::script::MatchCommand(upper);
    ASSERT_NE(matched.command, nullptr) << kHelpLines[i].toStdString();
    EXPECT_TRUE(on_card.insert(matched.command).second) << kHelpLines[i].toStdString();
  }
  EXPECT_EQ(on_card.size(), Commands().size());

  std::set<konturin::raster::TGraphicsColor> named;
  for (qsizetype i = colours_start; i < kHelpLines.size(); ++i) {
    const std::string word = kHelpLines[i].toStdString();
    bool accepted = false;
    for (const auto& colour : konturin::script::ColorWords()) {
      if (colour.word == word) {
        accepted = true;
        named.insert(colour.color);
      }
    }
    EXPECT_TRUE(accepted) << word;
  }
  std::set<konturin::raster::TGraphicsColor> known;
  for (const auto& colour : konturin::script::ColorWords()) known.insert(colour.color);
  EXPECT_EQ(named, known);
}

TEST_F(HelpWindowTest, OpensAtItsPlaceAndTheTextKeepsItsMarginsWhenResized) {
  ShowAndWait();
  EXPECT_EQ(form_.pos(), QPoint(460, 112));
  EXPECT_EQ(form_.size(), QSize(295, 388));
  EXPECT_EQ(Memo()->geometry(), QRect(10, 6, 277, 369));

  ResizeAndSettle(420, 250);
  EXPECT_EQ(Memo()->geometry(), QRect(10, 6, 420 - 10 - 8, 250 - 6 - 13));
}

TEST_F(HelpWindowTest, TypingPastingAndDeletingChangeNothing) {
  ShowAndWait();
  QPlainTextEdit* memo = Memo();
  memo->setFocus();
  QApplication::clipboard()->setText("вставка");
  const QString before = memo->toPlainText();

  QTest::keyClicks(memo, "Line 1, 2");
  QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString("Л"), Qt::NoModifier);
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);

  EXPECT_EQ(memo->toPlainText(), before);
  EXPECT_FALSE(memo->document()->isModified());
}

TEST_F(HelpWindowTest, TheKeyboardCanSelectAndCopyTheText) {
  ShowAndWait();
  QPlainTextEdit* memo = Memo();
  memo->setFocus();
  QApplication::clipboard()->clear();

  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);

  EXPECT_EQ(QApplication::clipboard()->text(), kHelpLines.join('\n'));
}

TEST_F(HelpWindowTest, ANarrowWindowWrapsTheLinesAndNeverScrollsSideways) {
  ShowAndWait();
  for (int width : {295, 160, 60}) {
    SCOPED_TRACE(width);
    ResizeAndSettle(width, 388);
    const QTextBlock longest = Memo()->document()->findBlockByNumber(10);  // Закрасить ...
    EXPECT_FALSE(Memo()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(Memo()->horizontalScrollBar()->maximum(), 0);
    if (width < 295) {
      EXPECT_GT(longest.layout()->lineCount(), 1);
    }
  }
}

TEST_F(HelpWindowTest, TheVerticalScrollBarComesOnlyWhenTheTextDoesNotFit) {
  ShowAndWait();
  ResizeAndSettle(295, 900);
  EXPECT_FALSE(Memo()->verticalScrollBar()->isVisible());

  ResizeAndSettle(295, 150);
  EXPECT_TRUE(Memo()->verticalScrollBar()->isVisible());
}

TEST_F(HelpWindowTest, ShowingAgainBringsBackTheSameWindowWhereTheUserLeftIt) {
  QPointer<THelpForm> form = &form_;
  ShowAndWait();
  form_.move(300, 200);
  form_.resize(350, 420);
  QApplication::processEvents();

  EXPECT_TRUE(form_.close());
  QApplication::processEvents();
  ASSERT_FALSE(form.isNull()) << "closing must only hide the window";
  EXPECT_FALSE(form_.isVisible());

  // What the main window's help command does, twice.
  for (int i = 0; i < 2; ++i) {
    form_.show();
    form_.raise();
    form_.activateWindow();
    QApplication::processEvents();
  }
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.pos(), QPoint(300, 200));
  EXPECT_EQ(form_.size(), QSize(350, 420));
  EXPECT_EQ(MemoLines(), kHelpLines);
  int shown_help_windows = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "HelpForm" && window->isVisible()) ++shown_help_windows;
  }
  EXPECT_EQ(shown_help_windows, 1);
}

// The help window must not keep the program alive once the main window has closed.
TEST_F(HelpWindowTest, ClosingTheMainWindowEndsTheRunWhileHelpIsOpen) {
  ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
  QWidget main_window;
  QTimer::singleShot(0, [&] {
    main_window.show();
    form_.show();
    QTimer::singleShot(50, &main_window, &QWidget::close);
  });
  // Ends the loop with a failure code should the help window hold the run open.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(1); });
  guard.start(5000);

  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
