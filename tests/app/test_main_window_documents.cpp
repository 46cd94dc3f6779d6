// The script as a document: New, Open, Save, Save As, the caption and the modified flag.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSlider>
#include <csignal>

#include "main_window_fixture.h"

namespace {

using konturin::app::Answer;

// Both texts end in a space because the tests append the file's name to them and compare the whole
// text of the box.
const QString kReadFailed = QStringLiteral("Не удается считать данные из файла ");
const QString kWriteFailed = QStringLiteral("Не удается записать данные в файл ");

// An untitled document has the program's name alone as its caption, so tests for that state
// compare with the bare word instead of calling this.
QString Caption(const QString& path) { return QDir::toNativeSeparators(path) + " - Контурин"; }

class DocumentTest : public MainWindowTest {};

TEST_F(DocumentTest, NewOnAnUntouchedEditorAsksAndLeavesItUnchanged) {
  dialogs_->yes_no.push_back(true);
  form_->NewDocActionExecute(nullptr);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::YesNo);
  EXPECT_EQ(dialogs_->calls[0].text,
            QStringLiteral("Вы действительно хотите очистить все данные?"));
  // Emptying an editor that was already empty is no change, so the flag stays clear even though
  // the question was answered with yes. No answer is queued for the close below, so a question
  // there would fail the test.
  EXPECT_FALSE(State().MemoChanged());
  EXPECT_TRUE(form_->close()) << "nothing to save: closing asks nothing";
}

TEST_F(DocumentTest, NewAnsweredYesClearsTheScriptAndKeepsTheZoom) {
  const QString path = OpenFile("a.txt", "Линия 1, 1, 50, 50\r\n");
  form_->ZoomInActionExecute(nullptr);
  form_->ZoomInActionExecute(nullptr);
  // Counted after both zoom steps, so that the difference checked below holds only the paint
  // caused by New.
  const int before = State().Passes();
  dialogs_->yes_no.push_back(true);
  form_->NewDocActionExecute(nullptr);
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Контурин"));
  EXPECT_TRUE(State().FileName().isEmpty());
  EXPECT_TRUE(State().MemoChanged()) << "clearing text is a change";
  EXPECT_EQ(State().Passes(), before + 1);
  EXPECT_EQ(Slider()->value(), 3);
  // New lets go of the document without writing to it: the file it came from keeps its bytes.
  EXPECT_EQ(ReadFile(path), QByteArray("Линия 1, 1, 50, 50\r\n"));
}

TEST_F(DocumentTest, NewAnsweredNoChangesNothing) {
  OpenFile("a.txt", "Линия 1, 1, 50, 50\r\n");
  const QString title = form_->windowTitle();
  dialogs_->yes_no.push_back(false);
  form_->NewDocActionExecute(nullptr);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия 1, 1, 50, 50\n"));
  EXPECT_EQ(form_->windowTitle(), title);
  EXPECT_FALSE(State().MemoChanged());
}

TEST_F(DocumentTest, NewThenCloseSavesAnEmptyFileThroughTheSaveDialog) {
  SetScript(QStringLiteral("Линия 1, 1, 2, 2"));
  dialogs_->yes_no.push_back(true);
  form_->NewDocActionExecute(nullptr);
  const QString path = TempPath("empty.txt");
  // The close asks whether to save, and since the document has no name, the yes leads on to the
  // save dialog. Both answers must be queued before the close.
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  dialogs_->save_names.push_back(path);
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(QFile::exists(path));
  // An editor with no lines is written as zero bytes, not as a single line break.
  EXPECT_EQ(ReadFile(path), QByteArray());
}

TEST_F(DocumentTest, OpenNamesTheDocumentResetsTheZoomAndRepaintsOnce) {
  // At 1 the slider already stands where opening puts it; at 4 opening has to move it back. Both
  // rounds must end with the same single paint, so moving the slider may not add one of its own.
  for (int zoom : {1, 4}) {
    SCOPED_TRACE(zoom);
    Slider()->setValue(zoom);
    SetScript(QStringLiteral("старое"));
    dialogs_->yes_no_cancel.push_back(Answer::No);
    // Taken after the slider and the text have changed, so that their paints are not counted
    // against the open.
    const int before = State().Passes();
    const QString path =
        OpenFile(QStringLiteral("pic%1.txt").arg(zoom), "Установить 5, 5\r\nЛиния к 40, 40\r\n");
    EXPECT_EQ(EditorLines(),
              (QStringList{QStringLiteral("Установить 5, 5"), QStringLiteral("Линия к 40, 40")}));
    EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(path));
    EXPECT_EQ(form_->windowTitle(), Caption(path));
    EXPECT_FALSE(State().MemoChanged());
    EXPECT_EQ(State().ErrorLineNum(), -1);
    EXPECT_EQ(Slider()->value(), 1);
    EXPECT_EQ(State().Scale(), 1.0);
    EXPECT_EQ(State().Passes(), before + 1);
  }
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

TEST_F(DocumentTest, OpenNormalisesTheFileNameAndTakesCyrillicNames) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("папка")));
  const QString path = WriteFile(QStringLiteral("папка/Рисунок.txt"), "// привет\r\n");
  // The detour through the parent folder and the dot must vanish from both the stored name and the
  // caption, which are compared with the plain path.
  dialogs_->open_names.push_back(dir_.path() + QStringLiteral("/папка/../папка/./Рисунок.txt"));
  form_->FileOpenActionExecute(nullptr);
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(path));
  EXPECT_EQ(form_->windowTitle(), Caption(path));
  EXPECT_EQ(EditorLines(), QStringList{QStringLiteral("// привет")});
  SetScript(QStringLiteral("// пока"));
  // No save name is queued, so this save has to go straight to the normalised path of the file
  // that was opened.
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), QByteArray("// пока\r\n"));
}

TEST_F(DocumentTest, OpenCancelledChangesNothing) {
  SetScript(QStringLiteral("Линия"));
  // Declining to save does not yet give up the text: when the file dialog is then cancelled, the
  // text and its modified flag must both still be there.
  dialogs_->yes_no_cancel.push_back(Answer::No);
  dialogs_->open_names.push_back(std::nullopt);
  form_->FileOpenActionExecute(nullptr);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия"));
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

TEST_F(DocumentTest, OpenThatCannotReadKeepsEverythingAndSaysSo) {
  const QString existing = OpenFile("a.txt", "Линия 1, 1, 5, 5\r\n");
  SetScript(QStringLiteral("Линия 1, 1, 9, 9\n"));
  form_->ZoomInActionExecute(nullptr);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.txt")));
  // One name does not exist, the other exists but is a folder. Both must fail with the same
  // message and leave the document alone.
  for (const QString& bad : {TempPath("missing.txt"), TempPath("folder.txt")}) {
    SCOPED_TRACE(bad.toStdString());
    // The record grows from round to round, and the check below expects exactly one error box, so
    // each round starts from an empty one.
    dialogs_->calls.clear();
    // The failed open leaves the document modified, so the question comes again in the second
    // round and needs its own answer.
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

TEST_F(DocumentTest, OpenOfAnUnreadableFileFailsAndLeavesTheEditorAlone) {
  // In these flags the hex digits stand for owner, user, group and others, and 7 is read, write
  // and execute. A temporary folder is normally closed to other users, who could then not even
  // reach the file, and the failure would have the wrong cause.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
  const QString path = WriteFile("secret.txt", "Линия 1, 1, 5, 5\r\n");
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
  SetScript(QStringLiteral("// мой текст\n"));
  // Each check inside returns its own number, so a result other than 0 tells which one failed. The
  // probe comes first because a privileged process may ignore permission bits, and the test would
  // then prove nothing.
  const int result = RunAsNobody([&] {
    QFile probe(path);
    if (probe.open(QIODevice::ReadOnly)) return 10;  // the fault did not happen
    dialogs_->open_names.push_back(path);
    dialogs_->yes_no_cancel.push_back(Answer::No);
    form_->FileOpenActionExecute(nullptr);
    if (dialogs_->ErrorTexts() != std::vector<QString>{kReadFailed + path}) return 11;
    if (Memo()->toPlainText() != QStringLiteral("// мой текст\n")) return 12;
    if (!State().FileName().isEmpty() || !State().MemoChanged()) return 13;
    return 0;
  });
  EXPECT_EQ(result, 0);
}

// Open and then Save, byte for byte.
struct RoundTripCase {
  const char* what;
  QByteArray file;
  // The lines as the editor holds them, without their ends; an empty list means no line at all,
  // while a list with one empty string is one empty line.
  QStringList lines;
  // The file after a save with no edit in between. Each line is written with CR LF, whatever ended
  // it before and even if nothing did.
  QByteArray saved;
};

TEST_F(DocumentTest, LineEndsByte26AndTheByteOrderMarkThroughOpenAndSave) {
  // The mark is not stripped on opening: it becomes the first character of the first line, and
  // saving turns it back into the same three bytes.
  const QString bom = QString(QChar(0xFEFF));
  // CR LF, LF and a lone CR each end a line, so LF followed by CR ends two and leaves an empty
  // line between. Byte 26 ends the text: of "cd", byte 26, "ef" only "cd" is kept, and the save
  // drops the rest from the file for good. Those literals are split because a hex escape would
  // otherwise swallow the letters after it that are also hex digits.
  const RoundTripCase cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
      {"LF", "a\nb\n", {"a", "b"}, "a\r\nb\r\n"},
      {"lone CR", "a\rb\r", {"a", "b"}, "a\r\nb\r\n"},
      {"LF then CR is two", "a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"no terminator at the end", "a\r\nb", {"a", "b"}, "a\r\nb\r\n"},
      {"empty last line", "a\r\n\r\n", {"a", ""}, "a\r\n\r\n"},
      {"byte 26 in the third line",
       "a\r\nb\r\ncd\x1A"
       "ef\r\ng\r\n",
       {"a", "b", "cd"},
       "a\r\nb\r\ncd\r\n"},
      {"byte 26 first",
       "\x1A"
       "abc",
       {},
       ""},
      {"empty file", "", {}, ""},
      {"only a line break", "\r\n", {""}, "\r\n"},
      {"byte-order mark", "\xEF\xBB\xBFЛиния\r\n", {bom + "Линия"}, "\xEF\xBB\xBFЛиния\r\n"},
      {"tab and Cyrillic", "\tЦвет\r\n", {"\tЦвет"}, "\tЦвет\r\n"},
      {"outside the basic plane",
       "// \xF0\x9F\x98\x80\r\n",
       {QString::fromUtf8("// \xF0\x9F\x98\x80")},
       "// \xF0\x9F\x98\x80\r\n"},
  };
  int n = 0;
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = OpenFile(QStringLiteral("case%1.txt").arg(n++), c.file);
    EXPECT_EQ(EditorLines(), c.lines);
    EXPECT_FALSE(State().MemoChanged());
    // The flag is clear here, yet the save must still write: the file with bare LF ends would
    // otherwise read back unchanged instead of with CR LF.
    EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
    EXPECT_EQ(ReadFile(path), c.saved);
    // Lines such as "a" are no drawing commands, so painting them may queue error boxes. They are
    // let out and dropped here so that none carries over into the next case.
    Settle();
    dialogs_->calls.clear();
  }
}

TEST_F(DocumentTest, ByteOrderMarkMakesTheFirstLineUnknown) {
  OpenFile("bom.txt",
           "\xEF\xBB\xBF"
           "Установить 1, 1\r\n");
  Settle();
  const auto texts = dialogs_->ErrorTexts();
  ASSERT_FALSE(texts.empty());
  // The mark sticks to the command word, which therefore no longer matches. Only the two ends of
  // the message are compared, which leaves the text quoted between them open.
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Неизвестная команда ")));
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("(строка 1)")));
}

TEST_F(DocumentTest, NulAndInvalidUtf8LoadWithoutHarm) {
  // The length is given because a byte array built from a plain literal would stop at the NUL and
  // hold just "a".
  const QString path = OpenFile("odd.txt", QByteArray("a\0b\r\n\xFF\xFEx\r\n", 10));
  ASSERT_EQ(EditorLines().size(), 2);
  EXPECT_EQ(EditorLines()[0], QString::fromUtf16(u"a\u0000b", 3));
  // Each of the two invalid bytes becomes one replacement character. The save below writes each as
  // three bytes, so the file grows from 10 bytes to 14 and the original bytes are not restored.
  EXPECT_EQ(EditorLines()[1], QString::fromUtf16(u"\uFFFD\uFFFDx"));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), QByteArray("a\0b\r\n\xEF\xBF\xBD\xEF\xBF\xBDx\r\n", 14));
}

TEST_F(DocumentTest, SaveOfAnUntitledDocumentGoesThroughSaveAs) {
  SetScript(QStringLiteral("Линия 1, 1, 2, 2"));
  // An empty answer stands for a cancelled dialog. The save must then report failure, because a
  // caller such as closing must not take the text for saved.
  dialogs_->save_names.push_back(std::nullopt);
  EXPECT_FALSE(form_->FileSaveActionExecute(nullptr));
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Контурин"));

  const QString path = TempPath("first.txt");
  dialogs_->save_names.push_back(path);
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), QByteArray("Линия 1, 1, 2, 2\r\n"));
  EXPECT_EQ(form_->windowTitle(), Caption(path));
  EXPECT_FALSE(State().MemoChanged());

  // This text already ends in a line break while the first one did not; both files must end in
  // exactly one CR LF.
  SetScript(QStringLiteral("Линия 3, 3, 4, 4\n"));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));  // no dialog this time
  EXPECT_EQ(ReadFile(path), QByteArray("Линия 3, 3, 4, 4\r\n"));
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

TEST_F(DocumentTest, SaveAsRenamesTheDocument) {
  const QString first = OpenFile("first.txt", "// один\r\n");
  const QString second = TempPath("second.txt");
  dialogs_->save_names.push_back(second);
  EXPECT_TRUE(form_->FileSaveAsActionExecute(nullptr));
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(second));
  EXPECT_EQ(form_->windowTitle(), Caption(second));
  EXPECT_EQ(ReadFile(second), QByteArray("// один\r\n"));
  // The document moves to the new name, and the old file stays behind as it was.
  EXPECT_EQ(ReadFile(first), QByteArray("// один\r\n"));
}

TEST_F(DocumentTest, SaveKeepsTheFilesPermissions) {
  const QString path = OpenFile("shared.txt", "// a\r\n");
  // Not what a new file would get.
  const auto permissions =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  SetScript(QStringLiteral("// b\n"));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), QByteArray("// b\r\n"));
  // Qt also reports what the current user may do, in the second hex digit. The mask removes that
  // digit: 0x6640 becomes 0x6040, which is exactly the owner and group bits set above.
  const auto owner_group_other = QFileDevice::Permissions(0xF0FF);
  EXPECT_EQ(QFile::permissions(path) & owner_group_other, permissions);
}

// What a failed save must leave behind: the old file, the document and the caption as they
// were, and the error box with the name.
void ExpectFailedSave(const ScriptedDialogs& dialogs, TForm1& form, const QString& shown_name,
                      const QString& caption) {
  // Compares the complete list of error boxes, so it holds only if the test has met no earlier
  // error. The file's bytes and the stored name are left to the caller.
  EXPECT_EQ(dialogs.ErrorTexts(), std::vector<QString>{kWriteFailed + shown_name});
  EXPECT_TRUE(TForm1TestAccess(form).MemoChanged());
  EXPECT_EQ(form.windowTitle(), caption);
}

TEST_F(DocumentTest, SaveAsIntoAMissingFolderFails) {
  SetScript(QStringLiteral("// текст\n"));
  const QString path = TempPath("no/such/folder/a.txt");
  dialogs_->save_names.push_back(path);
  EXPECT_FALSE(form_->FileSaveAsActionExecute(nullptr));
  ExpectFailedSave(*dialogs_, *form_, path, QStringLiteral("Контурин"));
  // The name picked in the dialog is taken over only once the save has succeeded; the document
  // stays untitled, and the missing folders are not created.
  EXPECT_TRUE(State().FileName().isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DocumentTest, SaveIntoAFileWhoseFolderIsAFileFails) {
  const QString blocker = WriteFile("plain", "x");
  SetScript(QStringLiteral("// текст\n"));
  // A plain file stands where the path needs a folder, so nothing can be created beneath it,
  // whatever the permissions.
  dialogs_->save_names.push_back(blocker + "/a.txt");
  EXPECT_FALSE(form_->FileSaveAsActionExecute(nullptr));
  ExpectFailedSave(*dialogs_, *form_, blocker + "/a.txt", QStringLiteral("Контурин"));
  EXPECT_EQ(ReadFile(blocker), QByteArray("x"));
}

TEST_F(DocumentTest, SaveToAReadOnlyFileFailsAndLeavesItWhole) {
  // With the folder open to everyone, a new file could be put in place of the read-only one, since
  // renaming needs rights on the folder and not on the file. The save must therefore refuse
  // because of the file's own permissions.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777)));
  const QString path = OpenFile("locked.txt", "// старое\r\n");
  ASSERT_TRUE(QFile::setPermissions(
      path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  SetScript(QStringLiteral("// новое\n"));
  const QString caption = form_->windowTitle();
  const int result = RunAsNobody([&] {
    QFile probe(path);
    // Append keeps the probe from emptying the file if it does open, as write-only access alone
    // would truncate it.
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) return 10;  // not read-only
    if (form_->FileSaveActionExecute(nullptr)) return 11;
    if (dialogs_->ErrorTexts() != std::vector<QString>{kWriteFailed + path}) return 12;
    if (!State().MemoChanged() || form_->windowTitle() != caption) return 13;
    return ReadFile(path) == QByteArray("// старое\r\n") ? 0 : 14;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(path), QByteArray("// старое\r\n"));
}

// Limits the size of any file this process writes, like a full disk; restored on destruction.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();

 private:
  // The limits as they were before, both soft and hard, to be put back by the destructor.
  rlimit saved_{};
  void (*saved_handler_)(int) = nullptr;
};

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  // Past the limit a write is cut short (EFBIG) instead of the process being killed.
  saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &saved_);
  rlimit limited = saved_;
  // Only the soft limit is lowered. A process without privileges may raise that again up to the
  // hard limit, but could never undo a lowered hard limit.
  limited.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
}

FileSizeLimit::~FileSizeLimit() {
  // The limit goes first and the handler second, the reverse of the constructor. In the other
  // order a write in between could still exceed the limit and kill the process.
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, saved_handler_);
}

TEST_F(DocumentTest, SaveOnAFullDiskKeepsTheOldFileWhole) {
  const QString path = OpenFile("big.txt", "// старое\r\n");
  QString text;
  // Each line takes at least 22 bytes in UTF-8, so the 300 lines come to over 6600, far beyond the
  // limit of 1000 set below.
  for (int i = 0; i < 300; ++i) text += QStringLiteral("Линия %1, 1, 2, 3\n").arg(i);
  SetScript(text);
  const QString caption = form_->windowTitle();
  bool saved = true;
  {
    // The inner block lifts the limit before anything is checked, so that it applies to the save
    // alone and not to what the test itself writes. The result starts as true, so only the save
    // can make it false.
    FileSizeLimit limit(1000);
    saved = form_->FileSaveActionExecute(nullptr);
  }
  EXPECT_FALSE(saved);
  ExpectFailedSave(*dialogs_, *form_, QDir::toNativeSeparators(path), caption);
  EXPECT_EQ(ReadFile(path), QByteArray("// старое\r\n"));
  // Hidden files are counted too, since a half-written temporary file could have a hidden name.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
      << "no temporary file is left behind";
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr)) << "fine again once there is room";
  // Each of the 300 line breaks grows by one byte when LF is written as CR LF.
  EXPECT_EQ(ReadFile(path).size(), text.toUtf8().size() + 300);
}

}  // namespace
