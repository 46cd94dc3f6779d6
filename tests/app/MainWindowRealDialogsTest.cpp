// The real message boxes and file dialogs, driven as a user would: find the modal window and
// answer it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "MainWindowFixture.h"
#include "app/window/Startup.h"
#include "app/window/umain.h"
#include "document/RecoveryFolder.h"

namespace {

// Hands each modal window that appears to the next step, in order.
class ModalDriver {
 public:
  using Step = std::function<void(QWidget*)>;

  // The dialogs run their own event loop and hold the test inside the call that opened them, so a
  // timer is what gets a turn to answer them. The connection has no context object, but it dies
  // with timer_, which is a member, so the captured this stays valid.
  explicit ModalDriver(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
  }
  // A step leaves the queue before it runs, so this tells that each expected window appeared, not
  // that its step got to the end.
  bool Done() const { return steps_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A gap with no visible modal window forgets the last one, so a dialog object shown a second
    // time counts as a new window.
    if (modal == nullptr || !modal->isVisible()) {
      last_ = nullptr;
      return;
    }
    // The same window is met at poll after poll while it stays open; without the check against
    // last_ it would use up the steps meant for later windows.
    if (modal == last_ || steps_.empty()) return;
    last_ = modal;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // Run outside this timer's slot: a step may open the next modal window, and Qt does not
    // fire a timer again while its slot is still running.
    QTimer::singleShot(0, modal, [step = std::move(step), modal] { step(modal); });
  }

  std::deque<Step> steps_;
  QTimer timer_;
  // Becomes null when its window is destroyed, so a later dialog allocated at the same address is
  // not mistaken for the one already answered.
  QPointer<QWidget> last_;
};

QAbstractButton* Button(QMessageBox* box, QMessageBox::StandardButton which) {
  return box->button(which);
}

// Types the name into the dialog's file name field and presses its Open or Save button.
void ChooseFile(QFileDialog* dialog, const QString& name) {
  // These object names belong to the dialog that Qt draws itself; a native platform dialog has no
  // such children. A failed ASSERT here leaves only this helper, not the calling test.
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_NE(buttons, nullptr);
  QPushButton* ok =
      buttons->button(dialog->acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                      : QDialogButtonBox::Save);
  ASSERT_NE(ok, nullptr);
  // click() does nothing on a disabled button, which would leave the dialog open and the test
  // waiting in its event loop.
  ASSERT_TRUE(ok->isEnabled());
  ok->click();
}

class RealDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the folder
    // and on an exposed window.
    ASSERT_TRUE(dir_.isValid());
    konturin::app::CreateWindows();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }
  void TearDown() override { konturin::app::DestroyWindows(); }

  QPlainTextEdit* Memo() const { return Form1->findChild<QPlainTextEdit*>("Memo1"); }

  // Removed with its contents when the fixture is destructed, which is after TearDown has
  // destroyed the windows.
  QTemporaryDir dir_;
};

TEST_F(RealDialogsTest, NewAsksInARussianQuestionBox) {
  // Some text has to be there first, or the final check for an empty memo would prove nothing.
  Memo()->setPlainText(QStringLiteral("Линия 1, 1, 2, 2"));
  QString caption;
  QString text;
  QString yes_text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The step runs while NewDocActionExecute is still waiting for the answer, so the locals it
  // captures by reference are alive. They are filled before the click because the click ends the
  // box.
  ModalDriver driver({[&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    icon = box->icon();
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    yes_text = Button(box, QMessageBox::Yes)->text();
    Button(box, QMessageBox::Yes)->click();
  }});
  Form1->NewDocActionExecute(nullptr);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(caption, QStringLiteral("Вопрос"));
  EXPECT_EQ(text, QStringLiteral("Вы действительно хотите очистить все данные?"));
  EXPECT_EQ(icon, QMessageBox::Question);
  // Button texts may carry Qt's mnemonic marker: "&Да" becomes "Да" before the comparison.
  EXPECT_EQ(yes_text.remove('&'), QStringLiteral("Да"));
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
}

TEST_F(RealDialogsTest, OpenDialogThenTheErrorBoxForAMissingFile) {
  // Only the path is made, never the file, so the dialog must let a name through that does not
  // exist and the read must fail afterwards.
  const QString missing = dir_.filePath("нет.txt");
  QStringList filters;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  ModalDriver driver({[&](QWidget* modal) {
                        auto* dialog = qobject_cast<QFileDialog*>(modal);
                        ASSERT_NE(dialog, nullptr);
                        EXPECT_EQ(dialog->objectName(), QStringLiteral("OpenDialog1"));
                        filters = dialog->nameFilters();
                        ChooseFile(dialog, missing);
                      },
                      [&](QWidget* modal) {
                        auto* box = qobject_cast<QMessageBox*>(modal);
                        ASSERT_NE(box, nullptr);
                        caption = box->windowTitle();
                        text = box->text();
                        icon = box->icon();
                        // Counts the buttons of every kind, so 1 means OK stands alone. The
                        // initial 0 cannot pass if this step never runs.
                        buttons = static_cast<int>(box->buttons().size());
                        Button(box, QMessageBox::Ok)->click();
                      }});
  Form1->FileOpenActionExecute(nullptr);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(filters, QStringList{QStringLiteral("Текстовые файлы (*.txt)")});
  EXPECT_EQ(caption, QStringLiteral("Ошибка"));
  EXPECT_EQ(text, QStringLiteral("Не удается считать данные из файла ") + missing);
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 1);
}

TEST_F(RealDialogsTest, SaveDialogAddsTheSuffixAndAsksBeforeOverwriting) {
  Memo()->setPlainText(QStringLiteral("// один"));
  // Typed without a suffix: "рисунок" has to end up on disk and in the window title as
  // "рисунок.txt".
  const QString typed = dir_.filePath("рисунок");
  ModalDriver first({[&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    ChooseFile(dialog, typed);
  }});
  EXPECT_TRUE(Form1->FileSaveAsActionExecute(nullptr));
  EXPECT_TRUE(first.Done());
  const QString saved = typed + ".txt";
  EXPECT_EQ(Form1->windowTitle(), saved + " - Контурин");
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The memo text has no line break at its end, yet the saved line ends in CR LF.
  EXPECT_EQ(file.readAll(), QByteArray("// один\r\n"));
  // The same QFile is opened again below, and open() fails on a file that is already open.
  file.close();

  Memo()->setPlainText(QStringLiteral("// два"));
  bool asked = false;
  // This time the chosen name exists, so a second window is expected: the question about
  // overwriting.
  ModalDriver second({[&](QWidget* modal) {
                        auto* dialog = qobject_cast<QFileDialog*>(modal);
                        ASSERT_NE(dialog, nullptr);
                        ChooseFile(dialog, saved);
                      },
                      [&](QWidget* modal) {
                        auto* box = qobject_cast<QMessageBox*>(modal);
                        ASSERT_NE(box, nullptr);
                        asked = true;
                        Button(box, QMessageBox::Yes)->click();
                      }});
  EXPECT_TRUE(Form1->FileSaveAsActionExecute(nullptr));
  EXPECT_TRUE(second.Done());
  EXPECT_TRUE(asked);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("// два\r\n"));
}

// Only "Нет" deletes a recovery copy: Escape and the close button keep it for the next start.
TEST_F(RealDialogsTest, TheRecoveryBoxDeletesTheCopyOnlyOnNo) {
  const QString folder = dir_.filePath("recovery");
  // Has to come before the first offer, so that the copies are looked for in the test's own
  // folder.
  TForm1TestAccess(*Form1).KeepRecoveryCopiesIn(folder);
  const auto press_escape = [](QWidget* box) {
    QWidget* focused = QApplication::focusWidget();
    // A key press goes to the focused widget as it would for a user; the box itself takes it when
    // the focus is elsewhere or nowhere.
    QTest::keyClick(focused != nullptr && box->isAncestorOf(focused) ? focused : box,
                    Qt::Key_Escape);
  };
  const auto close_box = [](QWidget* box) { box->close(); };
  const auto press_no = [](QWidget* box) {
    auto* buttons = box->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->buttons().size(), 2);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Да"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Нет"));
    buttons->button(QDialogButtonBox::No)->click();
  };
  // The rounds share one copy, so "No" must come last: it deletes the file that the other rounds
  // need to be offered.
  const struct {
    const char* how;
    std::function<void(QWidget*)> answer;
    bool kept;
  } answers[] = {
      {"Escape", press_escape, true},
      {"the close button", close_box, true},
      {"No", press_no, false},
  };
  // One copy, left by a window that died: its folder object goes, its lock with it.
  QString copy_path;
  {
    konturin::document::RecoveryFolder dead(folder);
    ASSERT_TRUE(dead.Write(
        {.file_name = "", .saved_ms = 1000, .on_disk = std::nullopt, .text = "Линия 1, 1, 2, 2"}));
    copy_path = dead.OwnCopyPath();
  }
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.how);
    QString caption;
    ModalDriver driver({[&](QWidget* modal) {
      caption = modal->windowTitle();
      answer.answer(modal);
    }});
    Form1->OfferRecoveredDocuments();
    EXPECT_TRUE(driver.Done()) << "the copy was not offered";
    EXPECT_EQ(caption, QStringLiteral("Восстановление"));
    EXPECT_EQ(QFile::exists(copy_path), answer.kept);
    // None of the three answers accepts the copy, so its text must not reach the editor.
    EXPECT_TRUE(Memo()->toPlainText().isEmpty());
  }
}

}  // namespace
