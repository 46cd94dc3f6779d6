/*
 * Builds the help form by itself, without the main window, and compares its text with the card
 * lines the script core holds, then checks its geometry, read-only memo, wrapping, scroll bars and
 * closing. The fixture supplies a new hidden form for each test. Tests that depend on layout or
 * focus call ShowAndWait first, and ResizeAndSettle must run before geometry or scroll bars are
 * read at another size. The last test runs the real event loop to see the application quit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <string_view>

#include "app/window/uhelp.h"
#include "script/HelpCard.h"

namespace {

// The card as the core holds it, one entry a line: what the window must show.
QStringList CardLines() {
  QStringList lines;
  for (const std::string_view line : konturin::script::HelpCardLines()) {
    // The size goes along because a string_view need not end in a null character.
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
  return lines;
}

class HelpWindowTest : public ::testing::Test {
 protected:
  QPlainTextEdit* Memo() { return form_.findChild<QPlainTextEdit*>("Memo1"); }

  void ShowAndWait() {
    form_.show();
    // ASSERT_TRUE can stand only in a function returning void, and a failure leaves this helper,
    // not the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // Lays the text out again at the window's current size.
  void ResizeAndSettle(int width, int height) {
    form_.resize(width, height);
    // Handling the resize can post further events, such as layout requests; the second call gives
    // those their turn.
    QApplication::processEvents();
    QApplication::processEvents();
  }

  QStringList MemoLines() {
    QStringList lines;
    // A block is a whole paragraph, so a line wrapped on screen still gives one entry, whatever
    // the window's width.
    for (QTextBlock block = Memo()->document()->begin(); block.isValid(); block = block.next()) {
      lines << block.text();
    }
    return lines;
  }

  // Held by value: the fixture destroys it, so closing the window must not delete it.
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

TEST_F(HelpWindowTest, ShowsTheCardLineForLineWithNothingAfterIt) {
  EXPECT_EQ(MemoLines(), CardLines());
  // A line break after the last line would add an empty block: "a\nb\n" makes three.
  EXPECT_EQ(Memo()->document()->blockCount(), CardLines().size());
}

TEST_F(HelpWindowTest, OpensAtItsPlaceAndTheTextKeepsItsMarginsWhenResized) {
  ShowAndWait();
  EXPECT_EQ(form_.pos(), QPoint(460, 112));
  EXPECT_EQ(form_.size(), QSize(295, 388));
  // Leaves margins of 295 - 10 - 277 = 8 on the right and 388 - 6 - 369 = 13 at the bottom.
  EXPECT_EQ(Memo()->geometry(), QRect(10, 6, 277, 369));

  ResizeAndSettle(420, 250);
  EXPECT_EQ(Memo()->geometry(), QRect(10, 6, 420 - 10 - 8, 250 - 6 - 13));
}

TEST_F(HelpWindowTest, TypingPastingAndDeletingChangeNothing) {
  ShowAndWait();
  QPlainTextEdit* memo = Memo();
  memo->setFocus();
  // Gives Ctrl+V something to insert; with an empty clipboard even an editable memo would pass.
  QApplication::clipboard()->setText("вставка");
  const QString before = memo->toPlainText();

  QTest::keyClicks(memo, "Line 1, 2");
  // keyClicks reduces characters to Latin-1, so the Cyrillic letter is sent as the event's text.
  QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString("Л"), Qt::NoModifier);
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);

  EXPECT_EQ(memo->toPlainText(), before);
  // Catches edits that cancel out, such as a letter typed and then erased, which the text
  // comparison misses.
  EXPECT_FALSE(memo->document()->isModified());
}

TEST_F(HelpWindowTest, TheKeyboardCanSelectAndCopyTheText) {
  ShowAndWait();
  QPlainTextEdit* memo = Memo();
  memo->setFocus();
  // Text left by an earlier test must not pass for a successful copy.
  QApplication::clipboard()->clear();

  QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);

  EXPECT_EQ(QApplication::clipboard()->text(), CardLines().join('\n'));
}

TEST_F(HelpWindowTest, ANarrowWindowWrapsTheLinesAndNeverScrollsSideways) {
  ShowAndWait();
  for (int width : {295, 160, 60}) {
    SCOPED_TRACE(width);
    ResizeAndSettle(width, 388);
    // Blocks count from 0, so this is the card's eleventh line; the index must follow if the
    // card's lines move.
    const QTextBlock longest = Memo()->document()->findBlockByNumber(10);  // Закрасить ...
    EXPECT_FALSE(Memo()->horizontalScrollBar()->isVisible());
    // A hidden bar could still have a range to scroll through; a maximum of 0 rules that out.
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
  // Turns null if the form is destroyed, so the assertion after closing stops the test before it
  // touches a dead object.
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
    // The second round meets a window already visible, which must neither move nor be doubled.
    form_.show();
    form_.raise();
    form_.activateWindow();
    QApplication::processEvents();
  }
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(form_.pos(), QPoint(300, 200));
  EXPECT_EQ(form_.size(), QSize(350, 420));
  EXPECT_EQ(MemoLines(), CardLines());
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
  // Waits for exec() below to start the loop, so both windows open and close inside the run being
  // tested.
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
