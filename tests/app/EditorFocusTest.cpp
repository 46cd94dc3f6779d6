// Keys typed right after the window opens go to the editor, not to the zoom slider.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include "MainWindowFixture.h"

namespace {

TEST_F(MainWindowTest, EditorHasTheKeysWhenTheWindowFirstShows) {
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  EXPECT_EQ(QApplication::focusWidget(), Memo());
  // Through the window, as the keyboard delivers them: to whichever widget has the focus.
  QTest::keyClick(form_->windowHandle(), Qt::Key_End);
  QTest::keyClick(form_->windowHandle(), '1');
  QTest::keyClick(form_->windowHandle(), '2');
  Settle();
  EXPECT_EQ(Slider()->value(), 1) << "End must not move the zoom slider";
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("12"));
  EXPECT_TRUE(State().MemoChanged());
}

}  // namespace
