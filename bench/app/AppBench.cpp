// Workloads 9 to 12: the desktop program on Qt's offscreen platform. A repaint of the
// drawing surface against konturin-render's single pass of the same script at the same size;
// loading a 50 MB script file against the editor's own setPlainText of the same text; opening
// it and typing at its end with the editor's line numbers, colouring and completion on and off;
// the drawing surface's first repaint after opening it; and how long the window leaves the user
// waiting on a long script: F5, a resize step, a drag of its edge, F5 after an edit; and step
// mode, where every move of the cursor draws the script up to its line; and the lesson's tools
// over the picture: a target shown through it with its match, its differences, the grid.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/editor/ScriptCompleter.h"
#include "app/editor/ScriptEditor.h"
#include "app/editor/ScriptHighlighter.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/surface/PassScheduler.h"
#include "app/window/UserDialogs.h"
#include "app/window/umain.h"
#include "cli/RenderOptions.h"
#include "cli/RenderScript.h"
#include "common/Registration.h"
#include "konturin/MixedScript.h"
#include "raster/Surface.h"
#include "script/LineSource.h"

// What the benchmarks need of the window beyond what a user can do: that a paint runs its pass
// even when the surface already shows its picture, and to know when a pass has finished.
class TForm1BenchAccess {
 public:
  explicit TForm1BenchAccess(TForm1& form) : form_(form) {}
  void ForgetSurfacePass() { form_.passes_->ForgetPassOnSurface(); }
  bool PassPending() const { return form_.passes_->Pending(); }
  void FinishPendingPass() { form_.passes_->FinishPending(); }
  // Takes the document's recovery copy now; the writer's thread writes it.
  void KeepRecoveryCopyNow() { form_.recovery_->KeepNow(); }
  void WaitForRecoveryWriter() { form_.recovery_->Wait(); }
  QString RecoveryCopyPath() const { return form_.recovery_->Folder().OwnCopyPath(); }
  // The line the step picture on the surface was drawn up to; 0 when it shows no step.
  int ShownStep() const {
    const auto* request = form_.passes_->ShownRequest();
    if (!form_.passes_->ShowsDetached() || request == nullptr) return 0;
    return request->inputs.upto;
  }
  int RecordingPassesRun() const { return form_.passes_->RecordingPassesRun(); }
  // As when a new picture comes: the match is worked out again and the label shows it.
  void ShowMatchAgain() {
    form_.match_.reset();
    form_.ShowCoordinates();
  }

 private:
  TForm1& form_;
};

namespace konturin::bench {
namespace {

constexpr int kRepaintLines = 10'000;
constexpr int kLongLines = 100'000;
constexpr qsizetype kOpenBytes = 50 * 1000 * 1000;

// No question is asked and no box shown; the open dialog picks the benchmark's file.
class AnsweringDialogs final : public app::UserDialogs {
 public:
  explicit AnsweringDialogs(QString open) : open_(std::move(open)) {}
  bool AskYesNo(QWidget*, const QString&) override { return true; }
  app::Answer AskYesNoCancel(QWidget*, const QString&) override { return app::Answer::No; }
  app::RecoveryAnswer AskRecovery(QWidget*, const QString&) override {
    return app::RecoveryAnswer::Keep;
  }
  void ShowErrorBox(QWidget*, const QString& text) override { errors += text + '\n'; }
  std::optional<QString> GetOpenFileName() override { return open_; }
  std::optional<QString> GetSaveFileName() override { return std::nullopt; }
  std::optional<QString> GetSavePictureFileName() override { return std::nullopt; }
  std::optional<QString> GetTargetFileName() override { return target; }
  bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }

  QString errors;
  std::optional<QString> target;

 private:
  QString open_;
};

// The main window as the program shows it at start-up, with its default size.
struct Window {
  TForm1 form;
  AnsweringDialogs* dialogs;
  QPlainTextEdit* memo;
  QWidget* paint_box;

  TForm1BenchAccess Access() { return TForm1BenchAccess(form); }
  // Repaints as the window system would, then waits for the picture: a long pass runs on the
  // worker and is not done when the repaint returns.
  void RepaintAndWait() {
    paint_box->repaint();
    Access().FinishPendingPass();
  }

  explicit Window(const QString& open_file = {}) {
    auto answering = std::make_unique<AnsweringDialogs>(open_file);
    dialogs = answering.get();
    form.SetDialogs(std::move(answering));
    form.show();
    QCoreApplication::processEvents();
    memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    paint_box = form.findChild<QWidget*>(QStringLiteral("PaintBox1"));
  }
};

const MixedScript& RepaintScript() {
  static const MixedScript script = MakeMixedScript(kRepaintLines, 9);
  return script;
}

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The drawing surface's size when the window opens.
QSize DefaultSurfaceSize() {
  static const QSize size = [] {
    Window window;
    return window.paint_box->size();
  }();
  return size;
}

void Repaint(benchmark::State& state) {
  Window window;
  window.memo->setPlainText(Utf8(RepaintScript().text));
  window.RepaintAndWait();  // the editor's lines are converted once per change
  for (auto _ : state) {
    // Otherwise the repaint would show the picture that is already there.
    window.Access().ForgetSurfacePass();
    window.RepaintAndWait();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
  state.SetLabel(std::to_string(window.paint_box->width()) + "x" +
                 std::to_string(window.paint_box->height()));
}

// konturin-render's single pass of the same script at the window's default size.
template <const MixedScript& (*kScript)()>
void RenderPass(benchmark::State& state) {
  cli::RenderOptions options;
  options.width = DefaultSurfaceSize().width();
  options.height = DefaultSurfaceSize().height();
  raster::Surface surface(options.width, options.height);
  script::ViewLineSource lines(kScript().lines);
  for (auto _ : state) {
    if (!cli::RenderScript(lines, options, surface).empty()) {
      state.SkipWithError("the pass met a faulty line");
    }
  }
}

// A script file of mixed commands, a little over 50 MB, written once per run.
struct BigScript {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("big.txt"));
  QString text;

  BigScript() {
    std::string bytes;
    for (std::uint64_t seed = 100; static_cast<qsizetype>(bytes.size()) < kOpenBytes; ++seed) {
      bytes += MakeMixedScript(100'000, seed).text;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
      path.clear();
    }
    text = Utf8(bytes);
  }
};

const BigScript& Big() {
  static const BigScript big;
  return big;
}

void Open(benchmark::State& state) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  for (auto _ : state) {
    if (!window.form.LoadFromFile(Big().path)) state.SkipWithError("LoadFromFile failed");
  }
}

void SetPlainText(benchmark::State& state) {
  Window window;
  for (auto _ : state) window.memo->setPlainText(Big().text);
}

// The whole command as the user runs it, the first repaint of the new script included.
void OpenCommand(benchmark::State& state) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window(Big().path);
  for (auto _ : state) {
    window.form.FileOpenActionExecute(nullptr);
    window.Access().FinishPendingPass();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the open command reported an error");
}

// The editor without its line numbers, colouring and completion: the highlighter and the
// completer are deleted (which removes their event filters and connections), the gutter is
// hidden and the editor's own connections that resize and scroll it are cut. The gutter's
// margin stays, blank: its width is left as the window made it. The program itself always has
// all three.
void SwitchOffEditorAids(Window& window) {
  auto* editor = static_cast<app::ScriptEditor*>(window.memo);
  qDeleteAll(editor->findChildren<app::ScriptHighlighter*>(Qt::FindDirectChildrenOnly));
  qDeleteAll(editor->findChildren<app::ScriptCompleter*>(Qt::FindDirectChildrenOnly));
  QObject::disconnect(editor, &QPlainTextEdit::blockCountChanged, editor, nullptr);
  QObject::disconnect(editor, &QPlainTextEdit::updateRequest, editor, nullptr);
  editor->Gutter()->hide();
  QCoreApplication::processEvents();
}

// Opening, then the editor shows the new text: its viewport painted (the visible lines
// coloured first when colouring is on) and whatever else the open left to paint, the line
// numbers among it. The drawing surface is not repainted by this; its first repaint is
// workload 10e.
void OpenAndShow(benchmark::State& state, bool aids) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  if (!aids) SwitchOffEditorAids(window);
  for (auto _ : state) {
    if (!window.form.LoadFromFile(Big().path)) state.SkipWithError("LoadFromFile failed");
    window.memo->viewport()->repaint();
    QCoreApplication::processEvents();
  }
}

void OpenAndShowWithAids(benchmark::State& state) { OpenAndShow(state, true); }
void OpenAndShowWithoutAids(benchmark::State& state) { OpenAndShow(state, false); }

// Sends a key press and its release to the editor as the keyboard would.
void Type(QWidget* editor, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(editor, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(editor, &release);
}

constexpr int kKeystrokes = 50;

// One letter typed at the end of the 50 MB script, on a new line that holds "Л": with
// completion on, the popup opens with the keywords that begin with "Ли". An iteration is the
// key, a repaint of the editor's viewport (which colours the visible lines first when colouring
// is on) and the events the key left behind, the line numbers' paint and the popup among them.
// Between iterations, untimed, Escape closes the popup and Backspace takes the letter back.
void Keystroke(benchmark::State& state, bool aids, bool copies = false) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  if (!aids) SwitchOffEditorAids(window);
  if (!window.form.LoadFromFile(Big().path)) return state.SkipWithError("LoadFromFile failed");
  QPlainTextEdit* memo = window.memo;
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  if (!memo->textCursor().block().text().isEmpty())
    Type(memo, Qt::Key_Return, QStringLiteral("\r"));
  Type(memo, 0x041B, QStringLiteral("Л"));
  memo->ensureCursorVisible();
  QCoreApplication::processEvents();
  const auto* completer = memo->findChild<QCompleter*>();
  bool offered = true;
  for (auto _ : state) {
    Type(memo, 0x0418, QStringLiteral("и"));
    if (copies) window.Access().KeepRecoveryCopyNow();
    memo->viewport()->repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (completer != nullptr && !completer->popup()->isVisible()) offered = false;
    Type(memo, Qt::Key_Escape);
    Type(memo, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (memo->textCursor().block().text() != QStringLiteral("Л")) {
    return state.SkipWithError("the typed letter was not taken back");
  }
  if (aids && !offered) return state.SkipWithError("the completion popup did not open");
  if (copies) {
    window.Access().WaitForRecoveryWriter();
    if (!QFileInfo::exists(window.Access().RecoveryCopyPath())) {
      return state.SkipWithError("no recovery copy was written");
    }
  }
  // The nearest line of the script above the typed one that is not blank: shown, and so
  // coloured when colouring is on.
  QTextBlock shown = memo->textCursor().block().previous();
  while (shown.isValid() && shown.text().trimmed().isEmpty()) shown = shown.previous();
  if (aids == shown.layout()->formats().isEmpty()) {
    return state.SkipWithError(aids ? "the visible lines were not coloured"
                                    : "lines were coloured with colouring off");
  }
}

void KeystrokeWithAids(benchmark::State& state) { Keystroke(state, true); }
void KeystrokeWithoutAids(benchmark::State& state) { Keystroke(state, false); }
// Every key also takes a recovery copy, which the writer's thread writes meanwhile.
void KeystrokeWithCopies(benchmark::State& state) { Keystroke(state, true, true); }

// The file a recovery copy is written to is a new one every time.
ino_t FileNumber(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// From a letter typed at the end of the 50 MB script to its recovery copy on disk: the pause
// the window waits for, then the writer's thread putting the text together and writing it.
void CopyAfterKeystroke(benchmark::State& state) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  if (!window.form.LoadFromFile(Big().path)) return state.SkipWithError("LoadFromFile failed");
  QPlainTextEdit* memo = window.memo;
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  const QString copy = window.Access().RecoveryCopyPath();
  for (auto _ : state) {
    const ino_t before = FileNumber(copy);
    Type(memo, 0x041B, QStringLiteral("Л"));
    while (FileNumber(copy) == before) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.PauseTiming();
    Type(memo, Qt::Key_Backspace);
    window.Access().KeepRecoveryCopyNow();
    window.Access().WaitForRecoveryWriter();
    state.ResumeTiming();
  }
}

// The drawing surface's first repaint after the open, as the Open command runs it right after
// LoadFromFile: how long it keeps the window busy (its pass goes on on the worker, untimed), or
// with `until_shown`, the time until its picture is on the surface. Each iteration opens the
// file again, untimed.
void FirstRepaint(benchmark::State& state, bool until_shown) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  for (auto _ : state) {
    state.PauseTiming();
    if (!window.form.LoadFromFile(Big().path)) state.SkipWithError("LoadFromFile failed");
    state.ResumeTiming();
    window.paint_box->repaint();
    if (!until_shown) state.PauseTiming();
    window.Access().FinishPendingPass();
    if (!until_shown) state.ResumeTiming();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

void FirstRepaintBusy(benchmark::State& state) { FirstRepaint(state, false); }
void FirstRepaintShown(benchmark::State& state) { FirstRepaint(state, true); }

// A later repaint of the same 1.5-million-line script whose pass runs: the pass alone, the lines
// already in UTF-8.
void LaterRepaint(benchmark::State& state) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  if (!window.form.LoadFromFile(Big().path)) return state.SkipWithError("LoadFromFile failed");
  window.RepaintAndWait();
  for (auto _ : state) {
    window.Access().ForgetSurfacePass();
    window.RepaintAndWait();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

// The first repaint after setPlainText of the same text, which hands the pass no lines: the
// editor's text is converted to UTF-8 before the pass.
void RepaintAfterSetPlainText(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    state.PauseTiming();
    window.memo->setPlainText(Big().text);
    state.ResumeTiming();
    window.RepaintAndWait();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

// Workload 11: a 100,000-line script in the window as the program opens it.

const MixedScript& LongScript() {
  static const MixedScript script = MakeMixedScript(kLongLines, 11);
  return script;
}

// Ticks every millisecond while the window works, and keeps the longest time between two
// ticks: how long the window went without answering its event loop.
class GapWatch {
 public:
  GapWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Start() {
    last_ = std::chrono::steady_clock::now();
    timer_.start();
  }
  // The gap up to now counts too: the work may have ended without a tick after it.
  void Stop() {
    Tick();
    timer_.stop();
  }
  double LongestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::duration longest_{};
};

// Runs the event loop, as the program does, until no pass is left on the worker: it sleeps
// until an event comes (the worker's report, or the watch's tick), so that it does not add
// CPU time of its own. (With a time limit, processEvents would spin instead.)
void RunUntilShown(Window& window) {
  while (window.Access().PassPending()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
}

void Report(benchmark::State& state, const GapWatch& watch, const Window& window) {
  state.counters["longest_gap_ms"] = watch.LongestMs();
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

Window& LongScriptWindow(std::optional<Window>& window) {
  window.emplace();
  window->memo->setPlainText(Utf8(LongScript().text));
  window->RepaintAndWait();
  return *window;
}

// F5 when the surface does not show its picture yet (the state after any edit, zoom or resize),
// until the picture is shown, with the event loop running meanwhile.
void RedrawLong(benchmark::State& state) {
  std::optional<Window> holder;
  Window& window = LongScriptWindow(holder);
  QAction* redraw = window.form.findChild<QAction*>(QStringLiteral("RedrawAction"));
  GapWatch watch;
  for (auto _ : state) {
    state.PauseTiming();
    window.Access().ForgetSurfacePass();
    state.ResumeTiming();
    watch.Start();
    redraw->trigger();
    RunUntilShown(window);
    watch.Stop();
  }
  Report(state, watch, window);
}

// One step of 8 pixels of the window's width, until the picture for the new size is shown.
void ResizeStepLong(benchmark::State& state) {
  std::optional<Window> holder;
  Window& window = LongScriptWindow(holder);
  const QSize start = window.form.size();
  GapWatch watch;
  int step = 0;
  for (auto _ : state) {
    watch.Start();
    window.form.resize(start + QSize(++step % 2 == 1 ? 8 : 0, 0));
    QCoreApplication::processEvents();
    RunUntilShown(window);
    watch.Stop();
  }
  Report(state, watch, window);
}

constexpr int kDragSteps = 30;
constexpr int kDragStepMs = 16;

// The window's edge dragged by 240 pixels in steps of 8, one a frame (16 ms), as a mouse moves
// it, then held until the picture for the final size is shown.
void DragLong(benchmark::State& state) {
  std::optional<Window> holder;
  Window& window = LongScriptWindow(holder);
  const QSize start = window.form.size();
  GapWatch watch;
  for (auto _ : state) {
    watch.Start();
    for (int step = 1; step <= kDragSteps; ++step) {
      window.form.resize(start + QSize(8 * step, 4 * step));
      // The watch's ticks wake the loop at least every millisecond.
      QDeadlineTimer frame(kDragStepMs);
      while (!frame.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    RunUntilShown(window);
    watch.Stop();
    state.PauseTiming();
    window.form.resize(start);
    QCoreApplication::processEvents();
    RunUntilShown(window);
    state.ResumeTiming();
  }
  Report(state, watch, window);
}

const QString& LongText() {
  static const QString text = Utf8(LongScript().text);
  return text;
}

const QString& BigText() { return Big().text; }

// F5 after a character typed into the script's last line (a comment), until the picture is
// shown: the edited line is converted again, the others are not.
template <const QString& (*kText)(), bool kEdit>
void RedrawAfterEdit(benchmark::State& state) {
  std::optional<Window> holder;
  Window& window = holder.emplace();
  window.memo->setPlainText(kText() + QStringLiteral("\n// "));
  window.RepaintAndWait();
  QAction* redraw = window.form.findChild<QAction*>(QStringLiteral("RedrawAction"));
  window.memo->moveCursor(QTextCursor::End);
  for (auto _ : state) {
    state.PauseTiming();
    if (kEdit) {
      Type(window.memo, Qt::Key_X, QStringLiteral("x"));
      // The editor shows the letter before F5, as it does while the user reaches for the key.
      QCoreApplication::processEvents();
      window.form.repaint();
    } else {
      window.Access().ForgetSurfacePass();
    }
    state.ResumeTiming();
    redraw->trigger();
    window.Access().FinishPendingPass();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

// Workload 12: step mode ("По шагам"), whose picture is the script up to the cursor's line.

// The window with `text`, in step mode, the cursor on `line` and its picture shown.
void StartStepping(Window& window, const QString& text, int line, bool pointer_over_surface) {
  window.memo->setPlainText(text);
  window.RepaintAndWait();
  if (pointer_over_surface) {
    // Parked over the surface: the label names the line behind the pixel, so every step's pass
    // also records which line wrote each pixel.
    const QPointF at(200, 200);
    QMouseEvent move(QEvent::MouseMove, at, window.paint_box->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.paint_box, &move);
  }
  window.form.findChild<QAction*>(QStringLiteral("StepAction"))->trigger();
  QTextCursor cursor(window.memo->document()->findBlockByNumber(line - 1));
  window.memo->setTextCursor(cursor);
}

// Runs the event loop until the surface shows the step of `line`, and no pass is left.
void RunUntilStepShown(Window& window, int line) {
  while (window.Access().ShownStep() != line || window.Access().PassPending()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// One press of the arrow key, down or up in turn near the script's end (the pass reads nearly
// every line), until the new step's picture is on the screen: the paint it asks for, its pass,
// and drawing the picture with its overlay.
template <bool kPointerOverSurface>
void StepMove(benchmark::State& state) {
  Window window;
  int line = kRepaintLines - 10;
  StartStepping(window, Utf8(RepaintScript().text), line, kPointerOverSurface);
  RunUntilStepShown(window, line);
  const int recording = window.Access().RecordingPassesRun();
  bool down = true;
  for (auto _ : state) {
    Type(window.memo, down ? Qt::Key_Down : Qt::Key_Up);
    line += down ? 1 : -1;
    down = !down;
    RunUntilStepShown(window, line);
  }
  if (kPointerOverSurface && window.Access().RecordingPassesRun() == recording) {
    state.SkipWithError("the passes did not record");
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("a box came in step mode");
}

constexpr int kScrubMoves = 30;
constexpr int kKeyRepeatMs = 33;

// The arrow key held down near the end of a 100,000-line script: a move every 33 ms, as a
// keyboard repeats it, each asking for a pass over nearly all the lines, three times as long as
// the time between moves; then until the last move's picture is shown.
void StepScrubLong(benchmark::State& state) {
  Window window;
  const int top = kLongLines - kScrubMoves - 5;
  StartStepping(window, LongText(), top, false);
  RunUntilStepShown(window, top);
  GapWatch watch;
  for (auto _ : state) {
    watch.Start();
    for (int move = 0; move < kScrubMoves; ++move) {
      Type(window.memo, Qt::Key_Down);
      QDeadlineTimer repeat(kKeyRepeatMs);
      while (!repeat.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    RunUntilStepShown(window, top + kScrubMoves);
    watch.Stop();
    state.PauseTiming();
    window.memo->setTextCursor(QTextCursor(window.memo->document()->findBlockByNumber(top - 1)));
    RunUntilStepShown(window, top);
    state.ResumeTiming();
  }
  Report(state, watch, window);
}

// Workload 15: the lesson's tools over the picture at the default size (543 × 441): the house
// of the gallery on the surface, the flower as the target script.

QString Example(const char* name) {
  return QStringLiteral(KONTURIN_EXAMPLES_DIR "/%1.txt").arg(QLatin1String(name));
}

enum class Tool { kNone, kTarget, kDifferences, kGrid };

// A repaint of the surface whose pass's picture is reused, with the tool on: what the tool
// costs each paint. With a target, the match is worked out again each time, as it is for every
// new picture.
template <Tool kTool>
void LessonRepaint(benchmark::State& state) {
  Window window(Example("house"));
  window.form.FileOpenActionExecute(nullptr);
  window.RepaintAndWait();
  const auto trigger = [&](const char* name) {
    window.form.findChild<QAction*>(QString::fromLatin1(name))->trigger();
  };
  if (kTool == Tool::kTarget || kTool == Tool::kDifferences) {
    window.dialogs->target = Example("flower");
    trigger("TargetAction");
  }
  if (kTool == Tool::kDifferences) trigger("DifferencesAction");
  if (kTool == Tool::kGrid) trigger("GridAction");
  QCoreApplication::processEvents();
  const bool target = kTool == Tool::kTarget || kTool == Tool::kDifferences;
  const auto* label = window.form.findChild<QLabel*>(QStringLiteral("CoordinatesLabel"));
  // The target script is drawn on a thread of its own, and shown when it is done: until then
  // there is no match to work out.
  const auto shown = [&] { return label->text().startsWith(QStringLiteral("совпадение")); };
  for (QElapsedTimer waited; target && !shown() && waited.elapsed() < 10000;) {
    if (!waited.isValid()) waited.start();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  }
  for (auto _ : state) {
    window.paint_box->repaint();
    if (target) window.Access().ShowMatchAgain();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("a box came");
  if (target && !shown()) {
    state.SkipWithError("no match in the label");
  }
  state.SetLabel(std::to_string(window.paint_box->width()) + "x" +
                 std::to_string(window.paint_box->height()));
}

const bool registered = [] {
  Register("app/repaint", Repaint);
  Register("app/render_pass", RenderPass<RepaintScript>);
  Register("app/open", Open);
  Register("app/set_plain_text", SetPlainText);
  Register("app/open_command", OpenCommand);
  Register("app/open_shown", OpenAndShowWithAids);
  Register("app/open_shown_plain", OpenAndShowWithoutAids);
  // A fixed count, so that the 50 MB document is loaded once per repetition.
  benchmark::RegisterBenchmark("app/keystroke", KeystrokeWithAids)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kKeystrokes)
      ->MeasureProcessCPUTime();
  benchmark::RegisterBenchmark("app/keystroke_plain", KeystrokeWithoutAids)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kKeystrokes)
      ->MeasureProcessCPUTime();
  // Latency, so the time that passes: process time would count the writer's thread too.
  benchmark::RegisterBenchmark("app/keystroke_latency", KeystrokeWithAids)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kKeystrokes)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
  benchmark::RegisterBenchmark("app/keystroke_copies", KeystrokeWithCopies)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kKeystrokes)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
  benchmark::RegisterBenchmark("app/copy_after_keystroke", CopyAfterKeystroke)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->MeasureProcessCPUTime()
      ->UseRealTime();
  Register("app/first_repaint", FirstRepaintBusy);
  Register("app/first_repaint_shown", FirstRepaintShown);
  Register("app/later_repaint", LaterRepaint);
  Register("app/repaint_after_set_plain_text", RepaintAfterSetPlainText);
  Register("app/redraw_long", RedrawLong);
  Register("app/render_pass_long", RenderPass<LongScript>);
  Register("app/resize_step_long", ResizeStepLong);
  Register("app/drag_long", DragLong);
  Register("app/redraw_after_edit_long", RedrawAfterEdit<LongText, true>);
  Register("app/redraw_long_again", RedrawAfterEdit<LongText, false>);
  Register("app/redraw_after_edit_big", RedrawAfterEdit<BigText, true>);
  Register("app/redraw_big_again", RedrawAfterEdit<BigText, false>);
  // Latency: the time that passes from the key to the picture.
  for (const auto& [name, function] : {std::pair{"app/step_move", &StepMove<false>},
                                       std::pair{"app/step_move_recording", &StepMove<true>},
                                       std::pair{"app/step_scrub_long", &StepScrubLong}}) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  }
  Register("app/plain_repaint", LessonRepaint<Tool::kNone>);
  Register("app/target_repaint", LessonRepaint<Tool::kTarget>);
  Register("app/difference_repaint", LessonRepaint<Tool::kDifferences>);
  Register("app/grid_repaint", LessonRepaint<Tool::kGrid>);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
