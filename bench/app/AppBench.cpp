// Workloads 9 and 10: the desktop program on Qt's offscreen platform. A repaint of the drawing
// surface against konturin-render's single pass of the same script at the same size; loading a
// 50 MB script file against the editor's own setPlainText of the same text; opening it and
// typing at its end with the editor's line numbers, colouring and completion on and off; and
// the drawing surface's first repaint after opening it.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptCompleter.h"
#include "app/ScriptEditor.h"
#include "app/ScriptHighlighter.h"
#include "app/UserDialogs.h"
#include "app/umain.h"
#include "cli/RenderOptions.h"
#include "cli/RenderScript.h"
#include "common/Registration.h"
#include "konturin/MixedScript.h"
#include "raster/Surface.h"
#include "script/LineSource.h"

namespace konturin::bench {
namespace {

constexpr int kRepaintLines = 10'000;
constexpr qsizetype kOpenBytes = 50 * 1000 * 1000;

// No question is asked and no box shown; the open dialog picks the benchmark's file.
class AnsweringDialogs final : public app::UserDialogs {
 public:
  explicit AnsweringDialogs(QString open) : open_(std::move(open)) {}
  bool AskYesNo(QWidget*, const QString&) override { return true; }
  app::Answer AskYesNoCancel(QWidget*, const QString&) override { return app::Answer::No; }
  void ShowErrorBox(QWidget*, const QString& text) override { errors += text + '\n'; }
  std::optional<QString> GetOpenFileName() override { return open_; }
  std::optional<QString> GetSaveFileName() override { return std::nullopt; }
  std::optional<QString> GetSavePictureFileName() override { return std::nullopt; }

  QString errors;

 private:
  QString open_;
};

// The main window as the program shows it at start-up, with its default size.
struct Window {
  TForm1 form;
  AnsweringDialogs* dialogs;
  QPlainTextEdit* memo;
  QWidget* paint_box;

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
  window.paint_box->repaint();  // the editor's lines are converted once per change
  for (auto _ : state) window.paint_box->repaint();
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
  state.SetLabel(std::to_string(window.paint_box->width()) + "x" +
                 std::to_string(window.paint_box->height()));
}

void RenderPass(benchmark::State& state) {
  cli::RenderOptions options;
  options.width = DefaultSurfaceSize().width();
  options.height = DefaultSurfaceSize().height();
  raster::Surface surface(options.width, options.height);
  script::ViewLineSource lines(RepaintScript().lines);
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
  for (auto _ : state) window.form.FileOpenActionExecute(nullptr);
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
void Keystroke(benchmark::State& state, bool aids) {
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

// The drawing surface's first repaint after the open, as the Open command runs it right after
// LoadFromFile: row 10b without row 10, measured directly. Each iteration opens the file again,
// untimed.
void FirstRepaint(benchmark::State& state) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  for (auto _ : state) {
    state.PauseTiming();
    if (!window.form.LoadFromFile(Big().path)) state.SkipWithError("LoadFromFile failed");
    state.ResumeTiming();
    window.paint_box->repaint();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

// A later repaint of the same 1.5-million-line script: the pass alone, the lines already in
// UTF-8.
void LaterRepaint(benchmark::State& state) {
  if (Big().path.isEmpty()) return state.SkipWithError("cannot write the 50 MB script");
  Window window;
  if (!window.form.LoadFromFile(Big().path)) return state.SkipWithError("LoadFromFile failed");
  window.paint_box->repaint();
  for (auto _ : state) window.paint_box->repaint();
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
    window.paint_box->repaint();
  }
  if (!window.dialogs->errors.isEmpty()) state.SkipWithError("the pass met a faulty line");
}

const bool registered = [] {
  Register("app/repaint", Repaint);
  Register("app/render_pass", RenderPass);
  Register("app/open", Open);
  Register("app/set_plain_text", SetPlainText);
  Register("app/open_command", OpenCommand);
  Register("app/open_shown", OpenAndShowWithAids);
  Register("app/open_shown_plain", OpenAndShowWithoutAids);
  // A fixed count, so that the 50 MB document is loaded once per repetition.
  benchmark::RegisterBenchmark("app/keystroke", KeystrokeWithAids)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kKeystrokes);
  benchmark::RegisterBenchmark("app/keystroke_plain", KeystrokeWithoutAids)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kKeystrokes);
  Register("app/first_repaint", FirstRepaint);
  Register("app/later_repaint", LaterRepaint);
  Register("app/repaint_after_set_plain_text", RepaintAfterSetPlainText);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
