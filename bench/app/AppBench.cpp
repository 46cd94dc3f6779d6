// Workloads 9 and 10: the desktop program on Qt's offscreen platform. A repaint of the drawing
// surface against konturin-render's single pass of the same script at the same size, and
// loading a 50 MB script file against the editor's own setPlainText of the same text.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>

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

const bool registered = [] {
  Register("app/repaint", Repaint);
  Register("app/render_pass", RenderPass);
  Register("app/open", Open);
  Register("app/set_plain_text", SetPlainText);
  Register("app/open_command", OpenCommand);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
