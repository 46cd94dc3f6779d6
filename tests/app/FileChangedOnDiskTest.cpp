// Saving never throws away, unasked, what another program wrote to the document's file since
// the window last loaded or saved it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QPlainTextEdit>

#include "MainWindowFixture.h"

namespace {

using konturin::app::Answer;

const QByteArray kOurs = "Линия 1, 1, 2, 2\r\n";
const QByteArray kEdited = "Линия 1, 1, 2, 2\r\n// наше\r\n";
const QByteArray kTheirs = "Эллипс 9, 9, 8, 8\r\n";

QString Question(const QString& path) {
  return QStringLiteral("Файл «%1» изменён другой программой. Перезаписать?").arg(path);
}

class FileChangedOnDiskTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    path_ = OpenFile("script.txt", kOurs);
    Memo()->moveCursor(QTextCursor::End);
    Memo()->insertPlainText(QStringLiteral("// наше\n"));
  }

  void WriteTheirs(const QByteArray& bytes) {
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    // A later time even on a file system with a coarse clock.
    const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) + 10, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path_).constData(), times, 0), 0);
  }

  std::vector<QString> Questions() const {
    std::vector<QString> texts;
    for (const auto& call : dialogs_->calls) {
      if (call.kind == ScriptedDialogs::Call::YesNo) texts.push_back(call.text);
    }
    return texts;
  }

  QString path_;
};

TEST_F(FileChangedOnDiskTest, YesOverwritesTheirChangeAndNoKeepsIt) {
  WriteTheirs(kTheirs);
  dialogs_->yes_no.push_back(false);
  EXPECT_FALSE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path_), kTheirs);
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_TRUE(dialogs_->ErrorTexts().empty()) << "a refused save is not a failed one";

  dialogs_->yes_no.push_back(true);
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path_), kEdited);
  EXPECT_FALSE(State().MemoChanged());
  EXPECT_EQ(Questions(), (std::vector<QString>{Question(path_), Question(path_)}));

  // Saved over by the window itself, the file is ours again: no question next time.
  Memo()->insertPlainText(QStringLiteral("// ещё\n"));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(Questions().size(), 2u);
}

TEST_F(FileChangedOnDiskTest, NoQuestionForAFileUnchangedTouchedOrDeleted) {
  WriteTheirs(kOurs);  // written again with the same bytes
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path_), kEdited);

  Memo()->insertPlainText(QStringLiteral("// ещё\n"));
  ASSERT_TRUE(QFile::remove(path_));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path_), kEdited + "// ещё\r\n");
  EXPECT_TRUE(Questions().empty());
}

TEST_F(FileChangedOnDiskTest, NoAtTheCloseQuestionKeepsTheWindowOpen) {
  WriteTheirs(kTheirs);
  dialogs_->yes_no_cancel.push_back(Answer::Yes);  // "Сохранить изменения?"
  dialogs_->yes_no.push_back(false);               // overwrite their change? no
  EXPECT_FALSE(form_->close());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(ReadFile(path_), kTheirs);
}

}  // namespace
