/*
 * Opens a real main window for each test, answers its dialogs from queues and lets the test see
 * what the window did. SetUp creates the windows and hands the main one a ScriptedDialogs, which
 * records each request before taking the front answer of the matching queue, so answers have to be
 * queued before the command runs. Settle turns the event loop until the worker's passes, and what
 * they post, are done. TearDown fails the test if an answer was left over. Test files live in a
 * temporary folder, and Rendered has a separate program draw the same script for comparison.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QThread>

#include "app/surface/PaintBox.h"
#include "app/window/Startup.h"

using konturin::app::Answer;
using konturin::app::RecoveryAnswer;

namespace {

// Takes the front name off the queue, which the caller must have found not empty. A queued nullopt
// means a cancelled dialog and is handed on as such: {nullopt, "a.txt"} gives a cancel first and
// the name on the next call. The value is copied before pop_front destroys the element.
std::optional<QString> PopName(std::deque<std::optional<QString>>& names) {
  const QString name = names.front().value_or(QString());
  const bool cancelled = !names.front().has_value();
  names.pop_front();
  if (cancelled) return std::nullopt;
  return name;
}

}  // namespace

std::vector<QString> ScriptedDialogs::ErrorTexts() const {
  std::vector<QString> texts;
  for (const Call& call : calls) {
    if (call.kind == Call::Error) texts.push_back(call.text);
  }
  return texts;
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::ErrorBoxes() const {
  std::vector<Call> boxes;
  for (const Call& call : calls) {
    if (call.kind == Call::Error) boxes.push_back(call);
  }
  return boxes;
}

// The paint count is read at this moment, which lets a test tell whether a box came before or
// after a repaint.
void ScriptedDialogs::Record(Call::Kind kind, const QString& text) {
  calls.push_back(Call{kind, text, passes_()});
}

// The question is recorded before the queue is looked at, so an unexpected one is in the record
// too. ADD_FAILURE does not stop the test, so an answer must still be returned, and false is the
// one that declines.
bool ScriptedDialogs::AskYesNo(QWidget* /*parent*/, const QString& text) {
  Record(Call::YesNo, text);
  if (yes_no.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return false;
  }
  const bool answer = yes_no.front();
  yes_no.pop_front();
  return answer;
}

Answer ScriptedDialogs::AskYesNoCancel(QWidget* /*parent*/, const QString& text) {
  Record(Call::YesNoCancel, text);
  if (yes_no_cancel.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    // Cancel makes the window give up the command, so the test that has just failed does not go on
    // to save or discard anything.
    return Answer::Cancel;
  }
  const Answer answer = yes_no_cancel.front();
  yes_no_cancel.pop_front();
  return answer;
}

RecoveryAnswer ScriptedDialogs::AskRecovery(QWidget* /*parent*/, const QString& text) {
  Record(Call::Recovery, text);
  if (recover.empty()) {
    ADD_FAILURE() << "unexpected recovery question: " << text.toStdString();
    return RecoveryAnswer::Keep;
  }
  const RecoveryAnswer answer = recover.front();
  recover.pop_front();
  return answer;
}

// An error box needs no queued answer and does not fail the test by itself. Tests that expect none
// have to check ErrorBoxes or ErrorTexts.
void ScriptedDialogs::ShowErrorBox(QWidget* /*parent*/, const QString& text) {
  Record(Call::Error, text);
}

std::optional<QString> ScriptedDialogs::GetOpenFileName() {
  Record(Call::Open, {});
  // An empty queue returns the same nullopt as a scripted cancel, but it also fails the test.
  if (open_names.empty()) {
    ADD_FAILURE() << "unexpected open dialog";
    return std::nullopt;
  }
  return PopName(open_names);
}

std::optional<QString> ScriptedDialogs::GetSaveFileName() {
  Record(Call::Save, {});
  if (save_names.empty()) {
    ADD_FAILURE() << "unexpected save dialog";
    return std::nullopt;
  }
  return PopName(save_names);
}

std::optional<QString> ScriptedDialogs::GetSavePictureFileName() {
  Record(Call::SavePicture, {});
  if (picture_names.empty()) {
    ADD_FAILURE() << "unexpected picture save dialog";
    return std::nullopt;
  }
  return PopName(picture_names);
}

std::optional<QString> ScriptedDialogs::GetTargetFileName() {
  Record(Call::Target, {});
  if (target_names.empty()) {
    ADD_FAILURE() << "unexpected target dialog";
    return std::nullopt;
  }
  return PopName(target_names);
}

bool ScriptedDialogs::SetUpPrinter(QWidget* /*parent*/, QPrinter& printer) {
  Record(Call::Print, {});
  if (printers.empty()) {
    ADD_FAILURE() << "unexpected print dialog";
    return false;
  }
  // The function is copied out before pop_front destroys the queued one, and is then run on the
  // caller's printer so that it can set it up.
  const std::function<bool(QPrinter&)> answer = printers.front();
  printers.pop_front();
  return answer(printer);
}

// The order matters. The pass counter given to the dialogs reads the window through form_, so
// form_ is set first, and the scripted dialogs are in place before the window is shown and could
// ask anything.
void MainWindowTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  konturin::app::CreateWindows();
  form_ = Form1;
  auto dialogs = std::make_unique<ScriptedDialogs>([this] { return State().Passes(); });
  // The window takes ownership below, so this plain pointer is good only until DestroyWindows.
  dialogs_ = dialogs.get();
  form_->SetDialogs(std::move(dialogs));
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
  // The paints of opening are finished here, so a test starts from a steady pass count.
  Settle();
}

void MainWindowTest::TearDown() {
  // GoogleTest runs TearDown even when SetUp stopped at a failed ASSERT, and then there may be no
  // dialogs yet. The check comes before DestroyWindows because the window owns them.
  if (dialogs_ != nullptr) {
    EXPECT_TRUE(dialogs_->AllAnswersUsed()) << "a scripted answer was never asked for";
  }
  konturin::app::DestroyWindows();
  form_ = nullptr;
  dialogs_ = nullptr;
}

void MainWindowTest::Settle() {
  // Ten quiet rounds after the last pass on the worker: taking a pass's picture posts what
  // follows it (a box, the repaint after the box), which must run too before the test looks.
  const QDeadlineTimer deadline(std::chrono::minutes(5));
  // A pending pass sets the count back to zero, so after seven quiet rounds and one busy one, ten
  // more quiet ones are needed. The deadline turns a pass that hangs into the failure below.
  for (int quiet = 0; quiet < 10 && !deadline.hasExpired();) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (State().PassPending()) {
      quiet = 0;
      QThread::msleep(1);
    } else {
      ++quiet;
    }
  }
  EXPECT_FALSE(State().PassPending()) << "a pass on the worker never finished";
}

// A failed ASSERT leaves only this function, not the test that called it. A caller that goes on
// regardless would send its keys to an editor without focus.
void MainWindowTest::FocusTheEditor() {
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  Memo()->setFocus();
  Settle();
  ASSERT_TRUE(Memo()->hasFocus());
}

QPlainTextEdit* MainWindowTest::Memo() const {
  return form_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

QSlider* MainWindowTest::Slider() const {
  return form_->findChild<QSlider*>(QStringLiteral("TrackBar1"));
}

// Finds commands and menu items alike, as both are QActions known by object name. An unknown name
// gives null.
QAction* MainWindowTest::Action(const char* name) const {
  return form_->findChild<QAction*>(QString::fromLatin1(name));
}

QWidget* MainWindowTest::Surface() const {
  return form_->findChild<QWidget*>(QStringLiteral("PaintBox1"));
}

void MainWindowTest::SetScript(const QString& text) { Memo()->setPlainText(text); }

// QColor::name gives "#efefef"; dropping the first character and raising the case leaves "EFEFEF".
QString MainWindowTest::FaceColorHex() const {
  return form_->findChild<QWidget*>(QStringLiteral("Panel1"))
      ->palette()
      .color(QPalette::Window)
      .name()
      .mid(1)
      .toUpper();
}

QImage MainWindowTest::Rendered(int passes, int upto) const {
  const QString script = WriteFile(QStringLiteral("rendered.txt"), Memo()->toPlainText().toUtf8());
  const QString out = TempPath(QStringLiteral("rendered.png"));
  // A picture left by an earlier call is removed, so that a run that writes nothing gives a null
  // image and not the old drawing.
  QFile::remove(out);
  QStringList arguments = {QStringLiteral("--size"),
                           QStringLiteral("%1x%2").arg(Surface()->width()).arg(Surface()->height()),
                           QStringLiteral("--zoom"),
                           QString::number(Slider()->value()),
                           QStringLiteral("--passes"),
                           QString::number(passes),
                           QStringLiteral("--background"),
                           FaceColorHex()};
  // The default of -1 leaves the option out and the whole script is drawn. Zero is passed on as a
  // limit of its own.
  if (upto >= 0) arguments << QStringLiteral("--upto") << QString::number(upto);
  arguments << script << out;
  QProcess render;
  render.start(QStringLiteral(KONTURIN_RENDER), arguments);
  EXPECT_TRUE(render.waitForFinished(60000));
  // Exit codes 0 and 1 are both accepted; with a higher one the program's error output goes into
  // the failure message.
  EXPECT_LE(render.exitCode(), 1) << render.readAllStandardError().toStdString();
  const QImage image(out);
  // Both sides of a comparison need one pixel format. A null image is passed through for the
  // caller to notice.
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QImage MainWindowTest::Shown() const {
  // Read from the buffer: grabbing the widget would paint it, and a paint may run a pass.
  return static_cast<konturin::app::PaintBox*>(Surface())->Picture().copy();
}

// The text "a\nb\n" makes the blocks "a", "b" and "", and gives two lines. "a\n\n" gives "a" and
// one empty line, since just a single empty block is dropped. An empty editor gives no lines.
QStringList MainWindowTest::EditorLines() const {
  QStringList lines;
  const QTextDocument* document = Memo()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    lines.append(block.text());
  }
  // The empty remainder after the last line break is not a line.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// An existing file of that name is overwritten, and a subfolder in the name must already exist.
// The file is closed when the function returns, so the path can be opened at once.
QString MainWindowTest::WriteFile(const QString& name, const QByteArray& bytes) const {
  const QString path = TempPath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

QByteArray MainWindowTest::ReadFile(const QString& path) {
  QFile file(path);
  // The marker keeps a missing file apart from an empty one, which returns no bytes.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return file.readAll();
}

// Queues the name and then runs the open command. If the editor holds unsaved changes, the test
// must first queue an answer to the save question.
QString MainWindowTest::OpenFile(const QString& name, const QByteArray& bytes) {
  const QString path = WriteFile(name, bytes);
  dialogs_->open_names.push_back(path);
  form_->FileOpenActionExecute(nullptr);
  return path;
}
