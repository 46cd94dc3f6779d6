// Saving and opening when the disk, the file system or the file itself works against the user:
// the user is told, and no byte of any file and nothing in the editor is lost.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <csignal>

#include "main_window_fixture.h"

namespace {

using konturin::app::Answer;

const QString kReadFailed = QStringLiteral("Не удается считать данные из файла ");
const QString kWriteFailed = QStringLiteral("Не удается записать данные в файл ");

// Every file under a folder, by relative path, with its bytes; folders appear with no bytes.
using FolderContents = QMap<QString, QByteArray>;

FolderContents ContentsOf(const QString& root) {
  FolderContents contents;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  const QDir base(root);
  while (it.hasNext()) {
    const QString path = it.next();
    QByteArray bytes;
    if (it.fileInfo().isFile()) {
      QFile file(path);
      bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    contents.insert(base.relativeFilePath(path), bytes);
  }
  return contents;
}

// Makes the disk "full" for this process: a write past `bytes` is cut short with EFBIG instead
// of killing the process. Needs no privilege.
class DiskFullAt {
 public:
  explicit DiskFullAt(rlim_t bytes) : saved_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  ~DiskFullAt() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, saved_handler_);
  }
  DiskFullAt(const DiskFullAt&) = delete;
  DiskFullAt& operator=(const DiskFullAt&) = delete;

 private:
  rlimit saved_{};
  void (*saved_handler_)(int);
};

// A script far larger than the limit, so that no write of it can fit.
QString LongScript() {
  QString text;
  for (int i = 0; i < 400; ++i) text += QStringLiteral("Окружность %1, 100, 30\n").arg(i);
  return text;
}

class DocumentFaultTest : public MainWindowTest {
 protected:
  // What a failed save must not change, taken just before it.
  struct Before {
    FolderContents files;
    QString text;
    QString file_name;
    QString caption;
  };
  Before Remember() const {
    return {ContentsOf(dir_.path()), Memo()->toPlainText(), State().FileName(),
            form_->windowTitle()};
  }
  // The one error box names `shown`, and the files, the editor and the document are as before.
  void ExpectNothingLost(const Before& before, const QString& shown) const {
    EXPECT_EQ(dialogs_->ErrorTexts(), std::vector<QString>{kWriteFailed + shown});
    EXPECT_EQ(ContentsOf(dir_.path()), before.files) << "no file may change, none may appear";
    EXPECT_EQ(Memo()->toPlainText(), before.text);
    EXPECT_EQ(State().FileName(), before.file_name);
    EXPECT_EQ(form_->windowTitle(), before.caption);
    EXPECT_TRUE(State().MemoChanged());
  }
};

TEST_F(DocumentFaultTest, SaveAsOntoAFolderFailsAndLeavesTheFolderAlone) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("script.txt/inner")));
  WriteFile(QStringLiteral("script.txt/inner/keep.txt"), "// не трогать\r\n");
  SetScript(QStringLiteral("// мой текст\n"));
  const Before before = Remember();
  const QString folder = TempPath(QStringLiteral("script.txt"));
  dialogs_->save_names.push_back(folder);
  EXPECT_FALSE(form_->FileSaveAsActionExecute(nullptr));
  ExpectNothingLost(before, folder);
}

TEST_F(DocumentFaultTest, SaveAsOnAFullDiskLeavesNoFileBehind) {
  const QString old_file = OpenFile(QStringLiteral("old.txt"), "// старое\r\n");
  SetScript(LongScript());
  const Before before = Remember();
  const QString target = TempPath(QStringLiteral("new.txt"));
  dialogs_->save_names.push_back(target);
  bool saved = true;
  {
    DiskFullAt limit(1000);
    saved = form_->FileSaveAsActionExecute(nullptr);
  }
  EXPECT_FALSE(saved);
  ExpectNothingLost(before, target);
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(old_file));
}

TEST_F(DocumentFaultTest, CloseWhoseSaveMeetsAFullDiskStaysOpenWithEverything) {
  const QString path = OpenFile(QStringLiteral("kept.txt"), "// старое\r\n");
  SetScript(LongScript());
  const Before before = Remember();
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  bool closed = true;
  {
    DiskFullAt limit(1000);
    closed = form_->close();
  }
  EXPECT_FALSE(closed);
  EXPECT_TRUE(form_->isVisible());
  ExpectNothingLost(before, QDir::toNativeSeparators(path));
  EXPECT_EQ(ReadFile(path), QByteArray("// старое\r\n"));

  // Once there is room again, the same close saves and ends.
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(QString::fromUtf8(ReadFile(path)), QString(LongScript()).replace("\n", "\r\n"));
}

TEST_F(DocumentFaultTest, SavesIntoAReadOnlyFolderFailAndChangeNothing) {
  // nobody must reach the folder, but not write into it.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("locked")));
  // Even a file that nobody may write to fails when its folder is read-only: a safe save has
  // nowhere to put the new text until it is complete, and must refuse rather than cut the file.
  const QString inside = OpenFile(QStringLiteral("locked/mine.txt"), "// старое\r\n");
  ASSERT_TRUE(QFile::setPermissions(inside, QFileDevice::Permissions(0x6666)));
  ASSERT_TRUE(
      QFile::setPermissions(TempPath(QStringLiteral("locked")), QFileDevice::Permissions(0x5555)));
  SetScript(QStringLiteral("// новое\n"));
  const Before before = Remember();
  const QString fresh = TempPath(QStringLiteral("locked/fresh.txt"));

  const int result = RunAsNobody([&] {
    QFile probe(TempPath(QStringLiteral("locked/probe.txt")));
    if (probe.open(QIODevice::WriteOnly)) return 10;  // the folder is not read-only after all

    dialogs_->save_names.push_back(fresh);
    if (form_->FileSaveAsActionExecute(nullptr)) return 11;
    if (form_->FileSaveActionExecute(nullptr)) return 12;
    const std::vector<QString> expected{kWriteFailed + fresh,
                                        kWriteFailed + QDir::toNativeSeparators(inside)};
    if (dialogs_->ErrorTexts() != expected) return 13;
    if (ContentsOf(dir_.path()) != before.files) return 14;
    if (Memo()->toPlainText() != before.text || !State().MemoChanged()) return 15;
    if (State().FileName() != before.file_name || form_->windowTitle() != before.caption) {
      return 16;
    }
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(inside), QByteArray("// старое\r\n"));
  EXPECT_FALSE(QFile::exists(fresh));
  // QTemporaryDir must be able to clean up.
  QFile::setPermissions(TempPath(QStringLiteral("locked")), QFileDevice::Permissions(0x7777));
}

TEST_F(DocumentFaultTest, OpenOfAnEmptyFileEmptiesTheEditorAndNamesTheDocument) {
  SetScript(QStringLiteral("Линия 1, 1, 5, 5\n"));
  dialogs_->yes_no_cancel.push_back(Answer::No);
  const QString path = OpenFile(QStringLiteral("empty.txt"), QByteArray());
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
  EXPECT_TRUE(EditorLines().isEmpty());
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(path));
  EXPECT_FALSE(State().MemoChanged());
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(QFileInfo(path).size(), 0);
}

}  // namespace
