// The question before closing and before opening over unsaved changes, and a read that fails
// after the file was opened.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include "MainWindowFixture.h"

namespace {

using konturin::app::Answer;

// Closing and opening over unsaved changes ask this same question, so the tests of both compare
// against one text.
const QString kSaveQuestion = QStringLiteral("Сохранить изменения?");

class CloseTest : public MainWindowTest {};

TEST_F(CloseTest, UnchangedDocumentClosesWithoutAQuestion) {
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(dialogs_->calls.empty());
}

// The text ends up empty, as it began, so comparing texts would find no change; the assertion on
// the empty editor makes sure that is the case being tested.
TEST_F(CloseTest, TypingAndDeletingStillCountsAsAChange) {
  QTest::keyClick(Memo(), Qt::Key_A);
  QTest::keyClick(Memo(), Qt::Key_Backspace);
  ASSERT_TRUE(Memo()->toPlainText().isEmpty());
  // Answers are queued before the call that asks for them, since close() returns only after the
  // question has been answered.
  dialogs_->yes_no_cancel.push_back(Answer::Cancel);
  EXPECT_FALSE(form_->close());
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::YesNoCancel);
  EXPECT_EQ(dialogs_->calls[0].text, kSaveQuestion);
}

struct CloseCase {
  const char* what;                    // a test name
  bool named;                          // the document has a file
  Answer answer;                       // to "Сохранить изменения?"
  // Here nullopt means that no save dialog is expected and none is scripted; a nullopt pushed into
  // save_names is a dialog that was cancelled.
  std::optional<const char*> save_as;  // the save dialog's answer, when it is asked
  bool closes;
  // Compared byte for byte, line breaks included: "// new\n" in the editor must be "// new\r\n" on
  // disk.
  QByteArray file_after;  // the named file's content afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

class CloseQuestionTest : public MainWindowTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, AnswerDecidesWhetherToWriteAndClose) {
  const CloseCase& c = GetParam();
  // For the untitled case this is only the path the save dialog will answer with, so the read
  // below finds the file that the save made.
  QString path = TempPath(QStringLiteral("named.txt"));
  // The file is opened before the script is replaced; the other way round, its old text would
  // overwrite the edit under test.
  if (c.named) path = OpenFile(QStringLiteral("named.txt"), "// old\r\n");
  SetScript(QStringLiteral("// new\n"));
  dialogs_->yes_no_cancel.push_back(c.answer);
  if (c.save_as) dialogs_->save_names.push_back(TempPath(QString::fromUtf8(*c.save_as)));
  EXPECT_EQ(form_->close(), c.closes);
  EXPECT_EQ(form_->isVisible(), !c.closes);
  EXPECT_EQ(ReadFile(path), c.file_after);
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
  if (!c.closes) {
    EXPECT_TRUE(State().MemoChanged());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    testing::Values(CloseCase{"Cancel", true, Answer::Cancel, std::nullopt, false, "// old\r\n"},
                    CloseCase{"No", true, Answer::No, std::nullopt, true, "// old\r\n"},
                    CloseCase{"YesNamed", true, Answer::Yes, std::nullopt, true, "// new\r\n"},
                    CloseCase{"YesUntitled", false, Answer::Yes, "named.txt", true, "// new\r\n"}),
    [](const testing::TestParamInfo<CloseCase>& param_info) {
      // Becomes part of the test's name, so it must be unique among the cases and hold only
      // letters, digits and underscores.
      return std::string(param_info.param.what);
    });

TEST_F(CloseTest, YesWithACancelledSaveDialogKeepsTheWindowOpenAndTheText) {
  SetScript(QStringLiteral("// не потерять\n"));
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  dialogs_->save_names.push_back(std::nullopt);
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// не потерять\n"));
  EXPECT_TRUE(State().MemoChanged());
}

TEST_F(CloseTest, YesWithAFailingSaveShowsTheErrorAndKeepsTheWindowOpen) {
  SetScript(QStringLiteral("// текст\n"));
  // The test never creates the folder "missing", so the file cannot be written there.
  const QString path = TempPath("missing/a.txt");
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  dialogs_->save_names.push_back(path);
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  // The whole list is compared: exactly one box, and it names the path that failed.
  EXPECT_EQ(dialogs_->ErrorTexts(),
            std::vector<QString>{QStringLiteral("Не удается записать данные в файл ") + path});
  EXPECT_TRUE(State().MemoChanged());
}

class OpenOverChangesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Only written to disk here; a test opens it by queueing its path as the open dialog's answer.
    other_ = WriteFile("other.txt", "// другой\r\n");
  }
  QString other_;
};

TEST_F(OpenOverChangesTest, CancelStopsBeforeTheOpenDialog) {
  SetScript(QStringLiteral("// мой\n"));
  dialogs_->yes_no_cancel.push_back(Answer::Cancel);
  form_->FileOpenActionExecute(nullptr);
  // The single call is the question itself, which shows that no open dialog followed it.
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].text, kSaveQuestion);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// мой\n"));
  EXPECT_TRUE(State().MemoChanged());
}

TEST_F(OpenOverChangesTest, YesSavesTheNamedDocumentThenOpens) {
  const QString mine = OpenFile("mine.txt", "// мой\r\n");
  SetScript(QStringLiteral("// мой, изменённый\n"));
  // No save name is queued: a document that has a file is saved back to it without a dialog.
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  dialogs_->open_names.push_back(other_);
  form_->FileOpenActionExecute(nullptr);
  EXPECT_EQ(ReadFile(mine), QByteArray("// мой, изменённый\r\n"));
  EXPECT_EQ(EditorLines(), QStringList{QStringLiteral("// другой")});
  EXPECT_FALSE(State().MemoChanged());
}

TEST_F(OpenOverChangesTest, YesWithACancelledOrFailedSaveAbandonsTheOpen) {
  // The first pass cancels the save dialog; the second names a file in a folder that was never
  // created.
  for (const std::optional<QString>& save_name :
       {std::optional<QString>(), std::optional<QString>(TempPath("no/folder.txt"))}) {
    SetScript(QStringLiteral("// мой\n"));
    dialogs_->yes_no_cancel.push_back(Answer::Yes);
    dialogs_->save_names.push_back(save_name);
    form_->FileOpenActionExecute(nullptr);
    // Checked by kind and not by count, since the two passes need not make the same calls: a
    // failed save can add an error box.
    for (const auto& call : dialogs_->calls) {
      EXPECT_NE(call.kind, ScriptedDialogs::Call::Open) << "the open dialog must not appear";
    }
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// мой\n"));
    EXPECT_TRUE(State().MemoChanged());
    Settle();
    // Without this the second pass would also examine the first one's calls.
    dialogs_->calls.clear();
  }
}

TEST_F(OpenOverChangesTest, ReadFailingAfterTheFileOpenedLeavesTheDocumentAlone) {
  // Opening this file works; reading its first byte fails.
  const QString path = QStringLiteral("/proc/self/mem");
  // Offsets in this Linux file are addresses of the process, and nothing is mapped at zero. The
  // probe proves that the open succeeds and the read fails here, so the test cannot pass for
  // another reason.
  QFile probe(path);
  ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
  probe.readAll();
  ASSERT_NE(probe.error(), QFileDevice::NoError) << "the fault did not happen";

  const QString mine = OpenFile("mine.txt", "// мой\r\n");
  SetScript(QStringLiteral("// мой, изменённый\n"));
  // No discards nothing by itself: the edited text must survive, because the open that would have
  // replaced it fails.
  dialogs_->yes_no_cancel.push_back(Answer::No);
  dialogs_->open_names.push_back(path);
  form_->FileOpenActionExecute(nullptr);
  EXPECT_EQ(dialogs_->ErrorTexts(),
            std::vector<QString>{QStringLiteral("Не удается считать данные из файла ") + path});
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// мой, изменённый\n"));
  // The name and the title must still be those of the old document, or a later save would go to
  // the file that could not be read.
  EXPECT_EQ(State().FileName(), mine);
  EXPECT_EQ(form_->windowTitle(), mine + " - Контурин");
  EXPECT_TRUE(State().MemoChanged());
}

}  // namespace
