// The shortcuts reach their commands while the editor has the keyboard focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/window/uhelp.h"

namespace {

// Shortcuts fire only in the active window, so the editor is given the focus before each test. The
// base SetUp has to come first, because it creates the window that FocusTheEditor works on.
class ShortcutTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    FocusTheEditor();
  }
};

TEST_F(ShortcutTest, CtrlOOpensTheOpenDialog) {
  // The dialog is scripted as cancelled: the test is about the key reaching the command, and no
  // file is loaded.
  dialogs_->open_names.push_back(std::nullopt);
  QTest::keyClick(Memo(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::Open);
  EXPECT_TRUE(Memo()->toPlainText().isEmpty()) << "the key must not reach the editor";
}

// The document is empty and unmodified, yet Save still asks for a name. The cancel leaves it
// untitled.
TEST_F(ShortcutTest, CtrlSSavesAnUntitledDocumentThroughTheSaveDialog) {
  dialogs_->save_names.push_back(std::nullopt);
  QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::Save);
}

TEST_F(ShortcutTest, F5RedrawsTheSurface) {
  const int before = State().Passes();
  QTest::keyClick(Memo(), Qt::Key_F5);
  // Settle is not called in between, so the redraw must have been counted by the time keyClick
  // returns, and exactly once.
  EXPECT_EQ(State().Passes(), before + 1);
}

// The second F1 is sent to the editor again and must show the same window. HelpForm stays a single
// entry among the top-level widgets.
TEST_F(ShortcutTest, F1ShowsTheOneHelpWindow) {
  ASSERT_FALSE(HelpForm->isVisible());
  QTest::keyClick(Memo(), Qt::Key_F1);
  EXPECT_TRUE(HelpForm->isVisible());
  EXPECT_TRUE(HelpForm->isWindow());
  QTest::keyClick(Memo(), Qt::Key_F1);
  EXPECT_EQ(QApplication::topLevelWidgets().count(HelpForm), 1);
}

// The command is a toggle, so the first press ticks it and the second clears the tick.
TEST_F(ShortcutTest, CtrlLShowsTheCursorsLineOnThePictureAndHidesItAgain) {
  QTest::keyClick(Memo(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(Action("ShowLineAction")->isChecked());
  QTest::keyClick(Memo(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(Action("ShowLineAction")->isChecked());
  EXPECT_TRUE(Memo()->toPlainText().isEmpty()) << "the key must not reach the editor";
}

TEST_F(ShortcutTest, F8TurnsStepModeOnAndOff) {
  QTest::keyClick(Memo(), Qt::Key_F8);
  EXPECT_TRUE(Action("StepAction")->isChecked());
  QTest::keyClick(Memo(), Qt::Key_F8);
  EXPECT_FALSE(Action("StepAction")->isChecked());
}

TEST_F(ShortcutTest, F10AndShiftF10MoveTheCursorALineOnlyInStepMode) {
  SetScript(QStringLiteral("// 1\n// 2\n// 3\n"));
  Memo()->moveCursor(QTextCursor::Start);
  // blockNumber counts from zero; adding one gives the line number as the user sees it.
  const auto line = [this] { return Memo()->textCursor().blockNumber() + 1; };
  QTest::keyClick(Memo(), Qt::Key_F10);
  EXPECT_EQ(line(), 1) << "not in step mode";
  QTest::keyClick(Memo(), Qt::Key_F8);
  QTest::keyClick(Memo(), Qt::Key_F10);
  QTest::keyClick(Memo(), Qt::Key_F10);
  EXPECT_EQ(line(), 3);
  QTest::keyClick(Memo(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(line(), 2);
  // The step keys move the cursor and must leave the text alone.
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// 1\n// 2\n// 3\n"));
}

// The play timer shows whether playing is under way. Shift+F8 must not start it before F8 has
// turned step mode on, and Escape, sent to the editor, stops it.
TEST_F(ShortcutTest, ShiftF8PlaysOnlyInStepModeAndAKeyStopsIt) {
  auto* timer = form_->findChild<QTimer*>(QStringLiteral("PlayTimer1"));
  ASSERT_NE(timer, nullptr);
  QTest::keyClick(Memo(), Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_FALSE(timer->isActive()) << "not in step mode";
  QTest::keyClick(Memo(), Qt::Key_F8);
  QTest::keyClick(Memo(), Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_TRUE(timer->isActive());
  QTest::keyClick(Memo(), Qt::Key_Escape);
  EXPECT_FALSE(timer->isActive());
}

TEST_F(ShortcutTest, CtrlGShowsTheGridAndHidesItAgain) {
  QTest::keyClick(Memo(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_TRUE(Action("GridAction")->isChecked());
  QTest::keyClick(Memo(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(Action("GridAction")->isChecked());
  EXPECT_TRUE(Memo()->toPlainText().isEmpty()) << "the key must not reach the editor";
}

TEST_F(ShortcutTest, CtrlPOpensThePrintDialog) {
  // Returning false stands for a cancelled print dialog, so the printer is left as it is.
  dialogs_->printers.push_back([](QPrinter&) { return false; });
  QTest::keyClick(Memo(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::Print);
  EXPECT_TRUE(Memo()->toPlainText().isEmpty()) << "the key must not reach the editor";
}

// The shortcuts must not catch plain letters. Typed text lands in the editor and sets the modified
// flag through the same change handling as any other edit.
TEST_F(ShortcutTest, TypingStillReachesTheEditor) {
  QTest::keyClicks(Memo(), QStringLiteral("abc"));
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("abc"));
  EXPECT_TRUE(State().MemoChanged());
}

}  // namespace
