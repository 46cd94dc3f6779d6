// Saving and opening when the disk, the file system or the file itself works against the user:
// the user is told, and no byte of any file and nothing in the editor is lost. Every way a save
// can fail in the window is one row of the save failure table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QSlider>

#include "MainWindowFixture.h"
#include "support/DiskFull.h"
#include "support/Unprivileged.h"

namespace {

using konturin::app::Answer;
using konturin::testing::ChildResult;
using konturin::testing::DiskFullAt;
using konturin::testing::RunUnprivileged;

const QString kReadFailed = QStringLiteral("Не удается считать данные из файла ");
const QString kWriteFailed = QStringLiteral("Не удается записать данные в файл ");

constexpr auto kEveryone = QFileDevice::Permissions(0x7777);

QString Caption(const QString& path) { return QDir::toNativeSeparators(path) + " - Контурин"; }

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

// What is left on a full disk, and a script far larger, so that no write of it can fit.
constexpr rlim_t kRoomOnDisk = 1000;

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

// ---- The save failure table ----

// The three ways the window saves.
enum class Command { Save, SaveAs, CloseAnsweringYes };

// What works against the save besides the folder as the row arranges it.
enum class Fault {
  None,
  DiskFull,      // the disk has room for kRoomOnDisk bytes, far less than the script
  Unprivileged,  // the command runs as a user without rights, where permissions hold
};

// Each row: a document (opened from `opened`, or untitled), the row's `arrange` done to the
// folder, a long script typed over it, then `command` under `fault`. The save must fail with one
// error box naming the file, and change nothing on disk or in the window.
struct SaveFailure {
  const char* name;
  const char* opened;                   // relative; "" for an untitled document
  void (*arrange)(const QString& dir);  // after the opening
  Command command;
  const char* target;  // Save As's name, relative; "" for the commands that save `opened`
  Fault fault;
  const char* probe = "";  // Fault::Unprivileged: a file that must not be writable, or the
                           // fault is not in place
};

std::ostream& operator<<(std::ostream& out, const SaveFailure& row) { return out << row.name; }

void NothingToArrange(const QString& /*dir*/) {}

void MakeReadOnly(const QString& dir) {
  ASSERT_TRUE(QFile::setPermissions(dir + "/locked.txt", QFileDevice::ReadOwner |
                                                             QFileDevice::ReadGroup |
                                                             QFileDevice::ReadOther));
}

// Even a file that anybody may write to fails when its folder is read-only: a safe save has
// nowhere to put the new text until it is complete, and must refuse rather than cut the file.
void LockFolder(const QString& dir) {
  ASSERT_TRUE(QFile::setPermissions(dir + "/locked/mine.txt", QFileDevice::Permissions(0x6666)));
  ASSERT_TRUE(QFile::setPermissions(dir + "/locked", QFileDevice::Permissions(0x5555)));
}

void PutAFileWhereTheFolderGoes(const QString& dir) {
  QFile file(dir + "/plain");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

void PutAFolderWhereTheFileGoes(const QString& dir) {
  ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("script.txt/inner")));
  QFile file(dir + "/script.txt/inner/keep.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("// не трогать\r\n");
}

const SaveFailure kSaveFailures[] = {
    {"SaveAsIntoAMissingFolder", "", NothingToArrange, Command::SaveAs, "no/such/folder/a.txt",
     Fault::None},
    {"SaveAsUnderAFile", "", PutAFileWhereTheFolderGoes, Command::SaveAs, "plain/a.txt",
     Fault::None},
    {"SaveAsOntoAFolder", "", PutAFolderWhereTheFileGoes, Command::SaveAs, "script.txt",
     Fault::None},
    {"SaveOfAReadOnlyFile", "locked.txt", MakeReadOnly, Command::Save, "", Fault::Unprivileged,
     "locked.txt"},
    {"SaveIntoAReadOnlyFolder", "locked/mine.txt", LockFolder, Command::Save, "",
     Fault::Unprivileged, "locked/probe.txt"},
    {"SaveAsIntoAReadOnlyFolder", "locked/mine.txt", LockFolder, Command::SaveAs,
     "locked/fresh.txt", Fault::Unprivileged, "locked/probe.txt"},
    {"SaveOnAFullDisk", "big.txt", NothingToArrange, Command::Save, "", Fault::DiskFull},
    {"SaveAsOnAFullDisk", "old.txt", NothingToArrange, Command::SaveAs, "new.txt", Fault::DiskFull},
    {"CloseWhoseSaveMeetsAFullDisk", "kept.txt", NothingToArrange, Command::CloseAnsweringYes, "",
     Fault::DiskFull},
};

class SaveFailureTest : public DocumentFaultTest,
                        public ::testing::WithParamInterface<SaveFailure> {
 protected:
  void TearDown() override {
    // Folders the row locked must open again for QTemporaryDir to clean up.
    QDirIterator it(dir_.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) QFile::setPermissions(it.next(), kEveryone);
    DocumentFaultTest::TearDown();
  }

  void Arrange(const SaveFailure& row) {
    // The user without rights must reach the folder; only the row's fault may stop the save.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), kEveryone));
    if (*row.opened != '\0') {
      ASSERT_TRUE(QDir(dir_.path()).mkpath(QFileInfo(TempPath(row.opened)).path()));
      OpenFile(row.opened, "// старое\r\n");
      ASSERT_TRUE(dialogs_->ErrorTexts().empty());
    }
    ASSERT_NO_FATAL_FAILURE(row.arrange(dir_.path()));
    SetScript(LongScript());
  }

  // The file the command writes, and the name its error box shows.
  QString Saved(const SaveFailure& row) const {
    return TempPath(*row.target != '\0' ? row.target : row.opened);
  }
  QString Shown(const SaveFailure& row) const {
    return *row.target != '\0' ? Saved(row) : QDir::toNativeSeparators(Saved(row));
  }

  bool RunCommand(const SaveFailure& row) {
    switch (row.command) {
      case Command::Save:
        return form_->FileSaveActionExecute(nullptr);
      case Command::SaveAs:
        dialogs_->save_names.push_back(Saved(row));
        return form_->FileSaveAsActionExecute(nullptr);
      case Command::CloseAnsweringYes:
        dialogs_->yes_no_cancel.push_back(Answer::Yes);
        return form_->close();
    }
    return true;
  }

  // Runs the row's command with the disk full where the row says so, and checks that it failed
  // and lost nothing; true when every check held.
  bool FailAndCheck(const SaveFailure& row, const Before& before) {
    if (row.fault == Fault::Unprivileged &&
        QFile(TempPath(row.probe)).open(QIODevice::WriteOnly | QIODevice::Append)) {
      ADD_FAILURE() << "the fault is not in place: " << row.probe << " can be written";
      return false;
    }
    bool done = true;
    if (row.fault == Fault::DiskFull) {
      DiskFullAt full(kRoomOnDisk);
      done = RunCommand(row);
    } else {
      done = RunCommand(row);
    }
    EXPECT_FALSE(done);
    ExpectNothingLost(before, Shown(row));
    if (row.command == Command::CloseAnsweringYes) {
      EXPECT_TRUE(form_->isVisible()) << "a close whose save failed leaves the window open";
    }
    return !HasFailure();
  }
};

TEST_P(SaveFailureTest, SaysSoAndChangesNothing) {
  const SaveFailure& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrange(row));
  const Before before = Remember();
  if (row.fault == Fault::Unprivileged) {
    EXPECT_EQ(RunUnprivileged([&] { return FailAndCheck(row, before); }), ChildResult::True);
    EXPECT_EQ(ContentsOf(dir_.path()), before.files) << "seen from outside the child";
  } else {
    FailAndCheck(row, before);
  }
  if (row.fault == Fault::DiskFull) {
    // Once there is room again, the same command saves the whole text.
    EXPECT_TRUE(RunCommand(row));
    EXPECT_EQ(QString::fromUtf8(ReadFile(Saved(row))), LongScript().replace("\n", "\r\n"));
    EXPECT_EQ(dialogs_->ErrorTexts().size(), 1u) << "no second error box";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFailureTest, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- Opening ----

TEST_F(DocumentFaultTest, OpenThatCannotReadKeepsEverythingAndSaysSo) {
  const QString existing = OpenFile("a.txt", "Линия 1, 1, 5, 5\r\n");
  SetScript(QStringLiteral("Линия 1, 1, 9, 9\n"));
  form_->ZoomInActionExecute(nullptr);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.txt")));
  // Neither a pipe with no writer nor an endless device may hold the window up, and a file the
  // editor could not hold is refused before a byte is read.
  ASSERT_EQ(::mkfifo(QFile::encodeName(TempPath("fifo.txt")).constData(), 0600), 0);
  QFile sparse(TempPath("huge.txt"));
  ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64{2} << 30));
  sparse.close();
  for (const QString& bad : {TempPath("missing.txt"), TempPath("folder.txt"), TempPath("fifo.txt"),
                             QStringLiteral("/dev/zero"), TempPath("huge.txt")}) {
    SCOPED_TRACE(bad.toStdString());
    dialogs_->calls.clear();
    dialogs_->yes_no_cancel.push_back(Answer::No);
    dialogs_->open_names.push_back(bad);
    const int before = State().Passes();
    form_->FileOpenActionExecute(nullptr);
    Settle();
    EXPECT_EQ(dialogs_->ErrorTexts(), std::vector<QString>{kReadFailed + bad});
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия 1, 1, 9, 9\n"));
    EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(existing));
    EXPECT_EQ(form_->windowTitle(), Caption(existing));
    EXPECT_TRUE(State().MemoChanged());
    EXPECT_EQ(Slider()->value(), 2);
    EXPECT_EQ(State().Passes(), before + 1) << "one repaint after the box";
  }
}

TEST_F(DocumentFaultTest, OpenOfAnUnreadableFileFailsAndLeavesTheEditorAlone) {
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), kEveryone));
  const QString path = WriteFile("secret.txt", "Линия 1, 1, 5, 5\r\n");
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
  SetScript(QStringLiteral("// мой текст\n"));
  const auto open_and_check = [&] {
    if (QFile(path).open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "the fault is not in place: the file can be read";
      return false;
    }
    dialogs_->open_names.push_back(path);
    dialogs_->yes_no_cancel.push_back(Answer::No);
    form_->FileOpenActionExecute(nullptr);
    EXPECT_EQ(dialogs_->ErrorTexts(), std::vector<QString>{kReadFailed + path});
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// мой текст\n"));
    EXPECT_TRUE(State().FileName().isEmpty());
    EXPECT_TRUE(State().MemoChanged());
    return !HasFailure();
  };
  EXPECT_EQ(RunUnprivileged(open_and_check), ChildResult::True);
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
