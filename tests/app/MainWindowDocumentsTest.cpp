// The script as a document: New, Open, Save, Save As, the caption and the modified flag. How they
// fail is in DocumentFaultsTest.cpp.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSlider>

#include "MainWindowFixture.h"

namespace {

using konturin::app::Answer;

// Builds the title expected for a named document: the path with native separators, then the
// program name. An untitled window shows the program name alone, so tests for that case compare
// with the plain word instead.
QString Caption(const QString& path) { return QDir::toNativeSeparators(path) + " - Контурин"; }

class DocumentTest : public MainWindowTest {};

// New puts its question even when there is nothing to lose. Clearing an editor that is already
// empty does not set the modified flag, so the window can close afterwards. No answer is queued
// for closing: a question there would be reported as a failure and answered with Cancel.
TEST_F(DocumentTest, NewOnAnUntouchedEditorAsksAndLeavesItUnchanged) {
  dialogs_->yes_no.push_back(true);
  form_->NewDocActionExecute(nullptr);
  ASSERT_EQ(dialogs_->calls.size(), 1u);
  EXPECT_EQ(dialogs_->calls[0].kind, ScriptedDialogs::Call::YesNo);
  EXPECT_EQ(dialogs_->calls[0].text,
            QStringLiteral("Вы действительно хотите очистить все данные?"));
  EXPECT_FALSE(State().MemoChanged());
  EXPECT_TRUE(form_->close()) << "nothing to save: closing asks nothing";
}

TEST_F(DocumentTest, NewAnsweredYesClearsTheScriptAndKeepsTheZoom) {
  // OpenFile goes through the window's own open command, so the document starts with a name, a
  // caption and a clear modified flag.
  const QString path = OpenFile("a.txt", "Линия 1, 1, 50, 50\r\n");
  form_->ZoomInActionExecute(nullptr);
  form_->ZoomInActionExecute(nullptr);
  // The count is taken after the zoom steps, so the difference below holds only the paint that New
  // causes.
  const int before = State().Passes();
  dialogs_->yes_no.push_back(true);
  form_->NewDocActionExecute(nullptr);
  EXPECT_TRUE(Memo()->toPlainText().isEmpty());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Контурин"));
  EXPECT_TRUE(State().FileName().isEmpty());
  EXPECT_TRUE(State().MemoChanged()) << "clearing text is a change";
  EXPECT_EQ(State().Passes(), before + 1);
  // Opening put the slider at 1 and two zoom steps took it to 3. New leaves it there, unlike Open,
  // which goes back to 1.
  EXPECT_EQ(Slider()->value(), 3);
  // New drops the document's name but leaves the file it came from as it was.
  EXPECT_EQ(ReadFile(path), QByteArray("Линия 1, 1, 50, 50\r\n"));
}

TEST_F(DocumentTest, NewAnsweredNoChangesNothing) {
  OpenFile("a.txt", "Линия 1, 1, 50, 50\r\n");
  const QString title = form_->windowTitle();
  dialogs_->yes_no.push_back(false);
  form_->NewDocActionExecute(nullptr);
  // The file's CR LF becomes the editor's single line break, hence the bare \n here.
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия 1, 1, 50, 50\n"));
  EXPECT_EQ(form_->windowTitle(), title);
  EXPECT_FALSE(State().MemoChanged());
}

// Two different questions take part. New asks its yes/no question; closing then asks
// yes/no/cancel, because the cleared text counts as a change. The document has no name, so Yes
// leads on to the save dialog. An editor without text is written as zero bytes, not as a lone CR
// LF.
TEST_F(DocumentTest, NewThenCloseSavesAnEmptyFileThroughTheSaveDialog) {
  SetScript(QStringLiteral("Линия 1, 1, 2, 2"));
  dialogs_->yes_no.push_back(true);
  form_->NewDocActionExecute(nullptr);
  const QString path = TempPath("empty.txt");
  dialogs_->yes_no_cancel.push_back(Answer::Yes);
  dialogs_->save_names.push_back(path);
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(ReadFile(path), QByteArray());
}

TEST_F(DocumentTest, OpenNamesTheDocumentResetsTheZoomAndRepaintsOnce) {
  // Starting from zoom 1, the reset leaves the slider where it is; starting from 4, it moves it.
  // Both must end in exactly one paint, so moving the slider may not add a second one.
  for (int zoom : {1, 4}) {
    SCOPED_TRACE(zoom);
    Slider()->setValue(zoom);
    SetScript(QStringLiteral("старое"));
    // SetScript has set the modified flag, so Open asks about saving first. No lets the old text
    // go.
    dialogs_->yes_no_cancel.push_back(Answer::No);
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
  // The folder has to exist on disk before WriteFile can create a file in it.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("папка")));
  const QString path = WriteFile(QStringLiteral("папка/Рисунок.txt"), "// привет\r\n");
  // The detour through ".." and "." must be folded away, so that the stored name and the caption
  // equal the plain path of the file.
  dialogs_->open_names.push_back(dir_.path() + QStringLiteral("/папка/../папка/./Рисунок.txt"));
  form_->FileOpenActionExecute(nullptr);
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(path));
  EXPECT_EQ(form_->windowTitle(), Caption(path));
  EXPECT_EQ(EditorLines(), QStringList{QStringLiteral("// привет")});
  SetScript(QStringLiteral("// пока"));
  // No save name is queued, so this also shows that Save returns to the opened file without a
  // dialog.
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), QByteArray("// пока\r\n"));
}

// Answering No to the save question does not yet throw the text away. When the file dialog is then
// cancelled, both the text and the modified flag must still be there.
TEST_F(DocumentTest, OpenCancelledChangesNothing) {
  SetScript(QStringLiteral("Линия"));
  dialogs_->yes_no_cancel.push_back(Answer::No);
  dialogs_->open_names.push_back(std::nullopt);
  form_->FileOpenActionExecute(nullptr);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия"));
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

// Open and then Save, byte for byte.
struct RoundTripCase {
  const char* what;
  QByteArray file;
  // These are the lines as EditorLines returns them, without the empty rest after the last line
  // break. An empty file therefore gives no lines, while a file with just CR LF gives one empty
  // line.
  QStringList lines;
  QByteArray saved;
};

TEST_F(DocumentTest, LineEndsByte26AndTheByteOrderMarkThroughOpenAndSave) {
  // The mark is not stripped on loading. It stays in the text as the first character of the first
  // line, and so it is written back on saving.
  const QString bom = QString(QChar(0xFEFF));
  // CR LF, LF and a lone CR each end a line on reading, and every line is saved with CR LF, even a
  // last one that had no terminator. "a\n\rb" holds two breaks, so it reads as "a", "" and "b".
  // Byte 26 ends the text: it and what follows are gone after a save. Some literals are split
  // because a hex escape would otherwise swallow following letters such as "ef" as more digits.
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
    // Each case gets a file name of its own, so no case reads what an earlier one saved.
    const QString path = OpenFile(QStringLiteral("case%1.txt").arg(n++), c.file);
    EXPECT_EQ(EditorLines(), c.lines);
    EXPECT_FALSE(State().MemoChanged());
    // Save writes the file even though the modified flag is clear; otherwise the LF case would
    // keep its LF line ends.
    EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
    EXPECT_EQ(ReadFile(path), c.saved);
    // Boxes that a drawing pass posts for these lines are let out here and then dropped from the
    // record, so that they do not run over into the next case.
    Settle();
    dialogs_->calls.clear();
  }
}

// Since the mark stays in the text, it becomes part of the first word, and the command is no
// longer recognised. The checks fix the start and the end of the message and leave open how the
// word between them is shown.
TEST_F(DocumentTest, ByteOrderMarkMakesTheFirstLineUnknown) {
  OpenFile("bom.txt",
           "\xEF\xBB\xBF"
           "Установить 1, 1\r\n");
  // The error box is posted after the pass, so it is not in the record until the event loop has
  // run.
  Settle();
  const auto texts = dialogs_->ErrorTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Неизвестная команда ")));
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("(строка 1)")));
}

TEST_F(DocumentTest, NulAndInvalidUtf8LoadWithoutHarm) {
  // The length is given because the bytes contain a NUL, where a plain string constructor would
  // stop. The count is 3 + 2 for the first line and 3 + 2 for the second, 10 in all.
  const QString path = OpenFile("odd.txt", QByteArray("a\0b\r\n\xFF\xFEx\r\n", 10));
  ASSERT_EQ(EditorLines().size(), 2);
  EXPECT_EQ(EditorLines()[0], QString::fromUtf16(u"a\u0000b", 3));
  EXPECT_EQ(EditorLines()[1], QString::fromUtf16(u"\uFFFD\uFFFDx"));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  // Each invalid byte was replaced by U+FFFD on loading and is saved as the three bytes of that
  // character. The file grows from 10 to 14 bytes, and the original two bytes do not come back.
  EXPECT_EQ(ReadFile(path), QByteArray("a\0b\r\n\xEF\xBF\xBD\xEF\xBF\xBDx\r\n", 14));
}

TEST_F(DocumentTest, SaveOfAnUntitledDocumentGoesThroughSaveAs) {
  SetScript(QStringLiteral("Линия 1, 1, 2, 2"));
  // A cancelled dialog makes Save return false and leaves the document modified and untitled,
  // which tells a caller that nothing was written.
  dialogs_->save_names.push_back(std::nullopt);
  EXPECT_FALSE(form_->FileSaveActionExecute(nullptr));
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Контурин"));

  const QString path = TempPath("first.txt");
  dialogs_->save_names.push_back(path);
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  // The text had no line break at its end and gains one in the file. The later script, which ends
  // with one already, does not get a second.
  EXPECT_EQ(ReadFile(path), QByteArray("Линия 1, 1, 2, 2\r\n"));
  EXPECT_EQ(form_->windowTitle(), Caption(path));
  EXPECT_FALSE(State().MemoChanged());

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
  // From here on the document is the second file. The first stays on disk with its contents.
  EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(second));
  EXPECT_EQ(form_->windowTitle(), Caption(second));
  EXPECT_EQ(ReadFile(second), QByteArray("// один\r\n"));
  EXPECT_EQ(ReadFile(first), QByteArray("// один\r\n"));
}

TEST_F(DocumentTest, SaveKeepsTheFilesPermissions) {
  const QString path = OpenFile("shared.txt", "// a\r\n");
  // Not what a new file would get.
  const auto permissions =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
  // The rights are set after opening and before saving, so it is the save that has to carry them
  // over.
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
  SetScript(QStringLiteral("// b\n"));
  EXPECT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_EQ(ReadFile(path), QByteArray("// b\r\n"));
  // QFile::permissions also reports the current user's rights in a separate group of bits. The
  // mask drops that group, which was not part of the value set above.
  const auto owner_group_other = QFileDevice::Permissions(0xF0FF);
  EXPECT_EQ(QFile::permissions(path) & owner_group_other, permissions);
}

}  // namespace
