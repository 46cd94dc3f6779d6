/*
 * Checks the about dialog's look, its fixed size, the ways it closes and what a click on its link
 * does. The fixture swaps the dialog's OpenDocument for a recorder, so link clicks end up in a
 * list of URLs. Tests that need the dialog open go through ExecWith, which queues an action,
 * enters the modal loop and returns the dialog's result. The last test builds a form without the
 * fixture to see the default handler.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/window/uabout.h"

namespace {

const QUrl kAddress("https://konturin.example.org/");

class AboutWindowTest : public ::testing::Test {
 protected:
  AboutWindowTest() {
    // Must be in place before a test clicks the link, or the click would reach the desktop's own
    // handler.
    form_.OpenDocument = [this](const QUrl& url) {
      opened_.push_back(url);
      return false;  // as when no browser is installed
    };
  }

  QLabel* Label(const char* name) { return form_.findChild<QLabel*>(name); }
  QPushButton* BitBtn1() { return form_.findChild<QPushButton*>("BitBtn1"); }

  // Runs the dialog modally as the main window does; `while_open` acts on it from inside.
  int ExecWith(std::function<void()> while_open) {
    // exec() blocks until the dialog closes, so the action is queued first and runs once the modal
    // loop starts.
    QTimer::singleShot(0, &form_, [this, while_open] {
      if (QApplication::activeModalWidget() != &form_) {
        ADD_FAILURE() << "the about window is not the active modal window";
        // Ends exec() at once with a result that is neither Accepted nor Rejected, so the caller's
        // check on the result fails too.
        form_.done(-1);
        return;
      }
      // Key presses go to the focus widget, so the action waits until the window is active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
      while_open();
    });
    // Should the action fail to close it, the test still ends.
    QTimer guard;
    // The guard is local and dies when exec() returns, so it cannot close a later showing.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &form_, [this] { form_.done(-2); });
    guard.start(5000);
    return form_.exec();
  }

  // Where a user's key press lands: the widget with the focus inside the dialog.
  QWidget* KeyTarget() { return form_.focusWidget() ? form_.focusWidget() : &form_; }

  TAboutForm form_;
  // One entry for each call of OpenDocument, in order.
  std::vector<QUrl> opened_;
};

TEST_F(AboutWindowTest, OpensHiddenWithItsCaption) {
  EXPECT_EQ(form_.objectName(), "AboutForm");
  EXPECT_EQ(form_.windowTitle(), "О программе");
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(AboutWindowTest, LabelsShowNameAuthorAndAddressAtTheirPlaces) {
  struct Expected {
    const char* name;
    QString text;
    QPoint pos;
  };
  const Expected labels[] = {
      {"Label1", "Контурин v1.1", {41, 38}},
      {"Label2", "Проект Контурин, 2026", {42, 63}},
      {"Label3", kAddress.toString(), {41, 88}},
  };
  for (const Expected& expected : labels) {
    SCOPED_TRACE(expected.name);
    QLabel* label = Label(expected.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), expected.text);
    EXPECT_EQ(label->pos(), expected.pos);
    // Compared with the size hint, not with fixed numbers, because text size depends on the font.
    EXPECT_EQ(label->size(), label->sizeHint()) << "a label sizes itself to its text";
  }
}

TEST_F(AboutWindowTest, TheAddressLooksAndFeelsLikeALink) {
  QLabel* link = Label("Label3");
  ASSERT_NE(link, nullptr);
  // The second comparison matters as well: were the link colour the same as plain text, the first
  // alone would prove nothing.
  EXPECT_EQ(link->palette().color(QPalette::WindowText), link->palette().color(QPalette::Link));
  EXPECT_NE(link->palette().color(QPalette::WindowText),
            Label("Label1")->palette().color(QPalette::WindowText));
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutWindowTest, OkButtonIsTheDefaultWithACheckMark) {
  QPushButton* ok = BitBtn1();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_EQ(ok->geometry(), QRect(216, 43, 75, 30));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(ok->icon().isNull());
  const QIcon check_mark = form_.style()->standardIcon(QStyle::SP_DialogOkButton);
  // QIcon has no equality operator, so both icons are drawn at 16 pixels and compared as images.
  EXPECT_EQ(ok->icon().pixmap(16).toImage(), check_mark.pixmap(16).toImage());
}

TEST_F(AboutWindowTest, CannotBeResizedMinimisedOrMaximised) {
  // Equal minimum and maximum sizes fix the window, which is why the resize to 500 x 400 below
  // leaves it at 320 x 137.
  EXPECT_EQ(form_.minimumSize(), QSize(320, 137));
  EXPECT_EQ(form_.maximumSize(), QSize(320, 137));
  const Qt::WindowFlags flags = form_.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

  form_.resize(500, 400);
  EXPECT_EQ(form_.size(), QSize(320, 137));
}

// Each way of closing it, twice in a row, as the about command may be used again and again.
TEST_F(AboutWindowTest, OkAndEnterCloseItWithAcceptAndItComesBackTheSame) {
  const std::pair<const char*, std::function<void()>> closers[] = {
      {"Return", [this] { QTest::keyClick(KeyTarget(), Qt::Key_Return); }},
      {"Enter", [this] { QTest::keyClick(KeyTarget(), Qt::Key_Enter); }},
      {"click OK", [this] { QTest::mouseClick(BitBtn1(), Qt::LeftButton); }},
  };
  for (const auto& [name, close] : closers) {
    // Both showings use the same form, so the second would reveal anything the first left changed.
    for (int showing = 1; showing <= 2; ++showing) {
      SCOPED_TRACE(testing::Message() << name << ", showing " << showing);
      QPoint pos_while_open;
      QWidget* focus_while_open = nullptr;
      // Position and focus are read inside the loop, before close() ends it, because they are
      // wanted as they were while the dialog was showing.
      const int result = ExecWith([&] {
        pos_while_open = form_.pos();
        focus_while_open = form_.focusWidget();
        close();
      });
      EXPECT_EQ(result, QDialog::Accepted);
      EXPECT_FALSE(form_.isVisible());
      EXPECT_EQ(pos_while_open, QPoint(560, 297));
      EXPECT_EQ(focus_while_open, BitBtn1()) << "OK is first in the tab order";
      EXPECT_EQ(Label("Label1")->text(), "Контурин v1.1");
    }
  }
}

TEST_F(AboutWindowTest, EveryClickOnTheLinkOpensTheAddressAndKeepsTheDialogOpen) {
  bool still_open = false;
  const int result = ExecWith([&] {
    // Two direct calls and one real mouse click must give three openings, even though the recorder
    // returns false each time.
    form_.Label3Click();
    form_.Label3Click();
    QTest::mouseClick(Label("Label3"), Qt::LeftButton);
    // Lets events still waiting be handled first, so that a close queued by a click would show in
    // still_open.
    QApplication::processEvents();
    still_open = form_.isVisible() && QApplication::activeModalWidget() == &form_;
    // Nothing else closes the dialog here; without this the guard would end it with -2.
    form_.accept();
  });

  EXPECT_TRUE(still_open);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(opened_, std::vector<QUrl>(3, kAddress));
}

TEST_F(AboutWindowTest, OnlyAClickOnTheLinkItselfOpensIt) {
  QTest::mouseClick(Label("Label1"), Qt::LeftButton);
  QTest::mouseClick(Label("Label3"), Qt::RightButton);
  // The point lies inside the 320 x 137 form but on no label's starting row: the address label
  // begins at y = 88.
  QTest::mouseClick(&form_, Qt::LeftButton, {}, QPoint(60, 120));
  EXPECT_TRUE(opened_.empty());
}

TEST(AboutWindowDefaults, OpensAddressesWithTheDesktopsDefaultHandler) {
  // A plain form, since the fixture's constructor has already replaced the handler under test.
  TAboutForm form;
  using OpenUrl = bool (*)(const QUrl&);
  // target() gives null unless the std::function holds exactly this pointer type, so a lambda that
  // merely calls openUrl would fail here.
  const OpenUrl* target = form.OpenDocument.target<OpenUrl>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(*target, &QDesktopServices::openUrl);
}

}  // namespace
