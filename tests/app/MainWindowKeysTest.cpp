// The four shortcuts reach their commands while the editor has the keyboard focus.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/window/uhelp.h"

namespace {

class ShortcutTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    Memo()->setFocus();
    Settle();
    ASSERT_TRUE(Memo()->hasFocus());
  }
};

TEST_F(ShortcutTest, CtrlOOpensTheOpenDialog) {
  dialogs_->open_names.push_back(std::nullopt);
  QTest::keyClick(Memo(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::Open);
  EXPECT_TRUE(Memo()->toPlainText().isEmpty()) << "the key must not reach the editor";
}

TEST_F(ShortcutTest, CtrlSSavesAnUntitledDocumentThroughTheSaveDialog) {
  dialogs_->save_names.push_back(std::nullopt);
  QTest::keyClick(Memo(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::Save);
}

TEST_F(ShortcutTest, F5RedrawsTheSurface) {
  const int before = State().Passes();
  QTest::keyClick(Memo(), Qt::Key_F5);
  EXPECT_EQ(State().Passes(), before + 1);
}

TEST_F(ShortcutTest, F1ShowsTheOneHelpWindow) {
  ASSERT_FALSE(HelpForm->isVisible());
  QTest::keyClick(Memo(), Qt::Key_F1);
  EXPECT_TRUE(HelpForm->isVisible());
  EXPECT_TRUE(HelpForm->isWindow());
  QTest::keyClick(Memo(), Qt::Key_F1);
  EXPECT_EQ(QApplication::topLevelWidgets().count(HelpForm), 1);
}

TEST_F(ShortcutTest, TypingStillReachesTheEditor) {
  QTest::keyClicks(Memo(), QStringLiteral("abc"));
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("abc"));
  EXPECT_TRUE(State().MemoChanged());
}

}  // namespace
