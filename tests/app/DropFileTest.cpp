// Dropping a script file on the window opens it as "Открыть" does, without the open dialog;
// a drop of anything else opens nothing, and the editor never takes a file's path as text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <functional>

#include "MainWindowFixture.h"

namespace {

using konturin::app::Answer;

// Script files end their lines with CRLF while the editor's text uses a bare LF, so a file is
// compared as bytes with "\r\n" and Memo() as text with "\n".
const QByteArray kMine = "// мой рисунок\r\n";
const QByteArray kDropped = "Окружность 50, 50, 20\r\n";
const QString kEdited = QStringLiteral("Линия 1, 1, 5, 5\n");

// The two places a drop can land: the script editor and the drawing surface. Both are tried
// because a text editor has its own handling of drops and the surface has none.
enum class Target { Editor, Surface };

// As a file manager drags files: their links, and their paths as text besides.
std::unique_ptr<QMimeData> FilesData(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  // The links and the text both name the same paths. The text is what an editor would insert on
  // its own, so the checks of Memo()'s text catch a path that slipped in.
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  data->setUrls(urls);
  data->setText(paths.join('\n'));
  return data;
}

class DropTest : public MainWindowTest {
 protected:
  QWidget* Widget(Target target) const {
    // A QPlainTextEdit is a scroll area, and the pointer is over its viewport, so that is where Qt
    // sends the drag first.
    return target == Target::Editor ? Memo()->viewport() : Surface();
  }

  // Drags `data` over the target and drops it there, as Qt delivers a drag: to the widget under
  // the pointer first, then up to the first one that takes it. Returns whether the drag was
  // taken.
  bool DragAndDrop(Target target, const QMimeData* data) {
    QWidget* widget = Widget(target);
    const QPoint at(20, 20);
    // The events hold `data` by pointer only, so the caller keeps it alive until this method
    // returns.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // The drop is sent even after a refused enter, so a refusal test also sees what a stray drop
    // would do.
    QApplication::sendEvent(widget, &drop);
    Settle();
    return enter.isAccepted();
  }
};

// One drop made while mine.txt is open, with the answer the user gives about unsaved edits and
// what must be left afterwards.
struct WithChanges {
  const char* name;
  std::optional<Answer> answer;  // nothing: the document is unchanged, no question comes
  Target target;
  bool opens;
  const QByteArray mine_after;  // the first document's file after the drop
};

// Names the row in a failure message, where GoogleTest would otherwise print the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const WithChanges& row) { return out << row.name; }

class DropWithChangesTest : public DropTest, public ::testing::WithParamInterface<WithChanges> {};

// The rows copy kEdited and kMine while statics are initialised, so those constants must stay
// above this array in the file. In the first row the saved "Линия 1, 1, 5, 5\n" reaches the disk
// as "Линия 1, 1, 5, 5\r\n".
const WithChanges kWithChanges[] = {
    {"YesSavesThenOpens", Answer::Yes, Target::Editor, true,
     kEdited.toUtf8().replace("\n", "\r\n")},
    {"NoOpensWithoutSaving", Answer::No, Target::Surface, true, kMine},
    {"CancelKeepsEverything", Answer::Cancel, Target::Editor, false, kMine},
    {"UnchangedOpensWithoutAsking", std::nullopt, Target::Surface, true, kMine},
};

TEST_P(DropWithChangesTest, AsksAsOpenDoesThenOpensTheFile) {
  const WithChanges& row = GetParam();
  const QString mine = OpenFile(QStringLiteral("mine.txt"), kMine);
  // Only a row with an answer edits the text. The answer is queued before the drop because the
  // question comes up while the drop is being handled.
  if (row.answer) {
    SetScript(kEdited);
    dialogs_->yes_no_cancel.push_back(*row.answer);
  }
  const QString before_text = Memo()->toPlainText();
  const QString dropped = WriteFile(QStringLiteral("dropped.txt"), kDropped);
  // Forgets whatever opening mine.txt recorded, so the calls counted below all come from the drop.
  dialogs_->calls.clear();

  const auto data = FilesData({dropped});
  // Taken in the Cancel row too: the drag is accepted for what it carries, before the user is
  // asked anything.
  EXPECT_TRUE(DragAndDrop(row.target, data.get()));

  // The emptiness test comes first, since calls[0] may not be read when no dialog was shown.
  const bool asked = !dialogs_->calls.empty() &&
                     dialogs_->calls[0].kind == ScriptedDialogs::Call::YesNoCancel &&
                     dialogs_->calls[0].text == QStringLiteral("Сохранить изменения?");
  EXPECT_EQ(asked, row.answer.has_value());
  EXPECT_EQ(dialogs_->calls.size(), row.answer ? 1u : 0u) << "no open dialog, no error box";
  // Read back from the disk: only Yes may change it, and No must drop the edits without writing
  // them.
  EXPECT_EQ(ReadFile(mine), row.mine_after);
  if (row.opens) {
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Окружность 50, 50, 20\n"));
    EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(dropped));
    EXPECT_EQ(form_->windowTitle(), QDir::toNativeSeparators(dropped) + " - Контурин");
    EXPECT_FALSE(State().MemoChanged());
  } else {
    EXPECT_EQ(Memo()->toPlainText(), before_text);
    EXPECT_EQ(State().FileName(), QDir::toNativeSeparators(mine));
    // Holds because the one row that opens nothing has edits. A new row with `opens` false and no
    // answer would fail here.
    EXPECT_TRUE(State().MemoChanged());
  }
}

// GoogleTest builds the test names from `name`, so each must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Drops, DropWithChangesTest, ::testing::ValuesIn(kWithChanges),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DropTest, DroppedFileThatCannotBeReadShowsTheReadErrorAndKeepsTheEditor) {
  SetScript(kEdited);
  dialogs_->yes_no_cancel.push_back(Answer::No);
  // Only the path is made and no file is written, so the read fails after the question has been
  // answered.
  const QString missing = TempPath(QStringLiteral("missing.txt"));
  const auto data = FilesData({missing});
  DragAndDrop(Target::Editor, data.get());
  EXPECT_EQ(dialogs_->ErrorTexts(),
            std::vector<QString>{QStringLiteral("Не удается считать данные из файла ") + missing});
  // The user gave up the edits with No, yet a failed read must leave them in the editor and give
  // the document no name.
  EXPECT_EQ(Memo()->toPlainText(), kEdited);
  EXPECT_TRUE(State().FileName().isEmpty());
}

// A drop that must be refused. `data` is a function because the temporary directory is known only
// when the test runs, while the table is built before that.
struct OtherDrop {
  const char* name;
  std::function<std::unique_ptr<QMimeData>(const QString& dir)> data;
  std::vector<Target> targets;
};

std::ostream& operator<<(std::ostream& out, const OtherDrop& row) { return out << row.name; }

class OtherDropTest : public DropTest, public ::testing::WithParamInterface<OtherDrop> {};

const OtherDrop kOtherDrops[] = {
    // Text dropped on the editor is the editor's own business (it inserts it).
    {"PlainText",
     [](const QString&) {
       auto data = std::make_unique<QMimeData>();
       data->setText(QStringLiteral("Линия 1, 1, 2, 2"));
       return data;
     },
     {Target::Surface}},
    {"TwoFiles",
     [](const QString& dir) {
       // The test writes both files first, so the refusal comes from their number and not from a
       // missing file.
       return FilesData({dir + "/a.txt", dir + "/b.txt"});
     },
     {Target::Surface, Target::Editor}},
    {"ALinkToTheWeb",
     [](const QString&) {
       auto data = std::make_unique<QMimeData>();
       // A URL that is no local file. The same address travels as text, which the editor would
       // insert if it handled this drop itself.
       data->setUrls({QUrl(QStringLiteral("https://konturin.example.org/a.txt"))});
       data->setText(QStringLiteral("https://konturin.example.org/a.txt"));
       return data;
     },
     {Target::Surface, Target::Editor}},
};

TEST_P(OtherDropTest, IsRefusedAndOpensNothing) {
  const OtherDrop& row = GetParam();
  WriteFile(QStringLiteral("a.txt"), kDropped);
  WriteFile(QStringLiteral("b.txt"), kDropped);
  SetScript(kEdited);
  // The targets share one window: a refused drop changes nothing, so the second starts from the
  // same text and the same empty file name.
  for (const Target target : row.targets) {
    SCOPED_TRACE(target == Target::Editor ? "on the editor" : "on the surface");
    // Fresh data for each target, so one drag cannot affect the next.
    const auto data = row.data(dir_.path());
    EXPECT_FALSE(DragAndDrop(target, data.get()));
    EXPECT_TRUE(dialogs_->calls.empty()) << "no question, no box";
    EXPECT_EQ(Memo()->toPlainText(), kEdited) << "nothing inserted";
    EXPECT_TRUE(State().FileName().isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, OtherDropTest, ::testing::ValuesIn(kOtherDrops),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
