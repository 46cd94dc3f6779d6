#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/EditorLines.h"
#include "app/recovery/RecoveryKeeper.h"
#include "app/surface/PassScheduler.h"
#include "app/surface/TargetPicture.h"
#include "app/window/UserDialogs.h"
#include "app/window/umain.h"

class QAction;
class QPlainTextEdit;
class QPrinter;
class QSlider;

// Reads the main window's private state.
class TForm1TestAccess {
 public:
  explicit TForm1TestAccess(TForm1& form) : form_(form) {}

  QString FileName() const { return form_.FileName; }
  QString ProgramName() const { return form_.ProgramName; }
  bool MemoChanged() const { return form_.MemoChanged; }
  konturin::raster::TGraphicsColor FillColor() const { return form_.passes_->Carried().FillColor; }
  int ErrorLineNum() const { return form_.passes_->Carried().ErrorLineNum; }
  std::string ErrorText() const { return form_.passes_->ErrorText(); }
  double Scale() const { return form_.Scale; }
  // How many paints have drawn the script, by a pass of their own or by reusing the picture of
  // an equal pass.
  int Passes() const { return form_.passes_->Paints(); }
  // How many passes have actually run to their end.
  int PassesRun() const { return form_.passes_->PassesRun(); }
  // Any pass on the worker: a paint's, or one for the record of the picture or an end state.
  // A pass on the worker, or a target script's drawing on its thread.
  bool PassPending() const {
    const auto drawing = [](const std::unique_ptr<konturin::app::TargetPicture>& target) {
      return target != nullptr && target->Drawing();
    };
    return form_.passes_->Busy() || drawing(form_.target_) || drawing(form_.coming_target_);
  }
  // Waits for the passes on the worker and shows their results, without running the event loop.
  void FinishPendingPass() { form_.passes_->FinishAll(); }
  // The paints' passes that recorded which line wrote each pixel, and the passes run for a
  // record or an end state alone.
  int RecordingPassesRun() const { return form_.passes_->RecordingPassesRun(); }
  int ExtraPassesRun() const { return form_.passes_->ExtraPassesRun(); }
  bool ShowsDetached() const { return form_.passes_->ShowsDetached(); }
  // Every pass then runs on the worker and no paint waits for one, however short it is.
  void RunEveryPassOnWorker() {
    form_.passes_->SetTiming({.inline_limit = std::chrono::milliseconds(-1),
                              .wait_limit = std::chrono::milliseconds(-1)});
  }
  // Recovery copies go to `folder` from now on.
  void KeepRecoveryCopiesIn(const QString& folder) { form_.KeepRecoveryCopies(folder); }
  // Takes a recovery copy at once and waits until it is on disk (or has failed).
  void KeepRecoveryCopyNow() {
    form_.recovery_->KeepNow();
    form_.recovery_->Wait();
  }
  void WaitForRecoveryWriter() { form_.recovery_->Wait(); }
  // The lines as the drawing pass reads them.
  std::vector<std::string> PassLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < form_.lines_->Count(); ++i) lines.emplace_back(form_.lines_->Line(i));
    return lines;
  }

 private:
  TForm1& form_;
};

// Answers the window's questions and dialogs from queues filled by the test, and records
// everything it was asked. A question with no answer queued fails the test.
class ScriptedDialogs final : public konturin::app::UserDialogs {
 public:
  struct Call {
    enum Kind { YesNo, YesNoCancel, Recovery, Error, Open, Save, SavePicture, Target, Print } kind;
    QString text;
    int passes_when_shown = 0;  // drawing passes that had run when it appeared
  };

  explicit ScriptedDialogs(std::function<int()> passes) : passes_(std::move(passes)) {}

  std::deque<bool> yes_no;
  std::deque<konturin::app::Answer> yes_no_cancel;
  std::deque<konturin::app::RecoveryAnswer> recover;
  std::deque<std::optional<QString>> open_names;
  std::deque<std::optional<QString>> save_names;
  std::deque<std::optional<QString>> picture_names;
  std::deque<std::optional<QString>> target_names;
  // Each sets the printer up as the print dialog would, or returns false: cancelled.
  std::deque<std::function<bool(QPrinter&)>> printers;
  std::vector<Call> calls;

  std::vector<QString> ErrorTexts() const;
  std::vector<Call> ErrorBoxes() const;
  bool AllAnswersUsed() const {
    return yes_no.empty() && yes_no_cancel.empty() && recover.empty() && open_names.empty() &&
           save_names.empty() && picture_names.empty() && target_names.empty() && printers.empty();
  }

  bool AskYesNo(QWidget* parent, const QString& text) override;
  konturin::app::Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  konturin::app::RecoveryAnswer AskRecovery(QWidget* parent, const QString& text) override;
  void ShowErrorBox(QWidget* parent, const QString& text) override;
  std::optional<QString> GetOpenFileName() override;
  std::optional<QString> GetSaveFileName() override;
  std::optional<QString> GetSavePictureFileName() override;
  std::optional<QString> GetTargetFileName() override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;

 private:
  void Record(Call::Kind kind, const QString& text);
  std::function<int()> passes_;
};

// A shown main window (with its help and about windows) whose boxes and dialogs are scripted.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the event loop until nothing is left to do: queued boxes, posted repaints, a pass on
  // the worker.
  void Settle();
  // The window active and the keyboard in the editor, as a user finds it.
  void FocusTheEditor();

  TForm1TestAccess State() const { return TForm1TestAccess(*form_); }
  QPlainTextEdit* Memo() const;
  QSlider* Slider() const;
  QAction* Action(const char* name) const;
  QWidget* Surface() const;
  // Replaces the editor's text as typing would (the change handler runs).
  void SetScript(const QString& text);
  QStringList EditorLines() const;

  // The colour of the surface's panel as konturin-render's --background takes it: "EFEFEF".
  QString FaceColorHex() const;
  // konturin-render's drawing of the editor's script at the surface's size, the slider's zoom
  // and the panel's face colour, after `passes` passes; with `upto`, of its first lines only.
  QImage Rendered(int passes = 1, int upto = -1) const;
  // What the surface shows, as its last paint left it.
  QImage Shown() const;

  QString TempPath(const QString& name) const { return dir_.filePath(name); }
  QString WriteFile(const QString& name, const QByteArray& bytes) const;
  static QByteArray ReadFile(const QString& path);
  // The path a fresh file named `name` with `bytes` has been opened from.
  QString OpenFile(const QString& name, const QByteArray& bytes);

  TForm1* form_ = nullptr;
  ScriptedDialogs* dialogs_ = nullptr;
  QTemporaryDir dir_;
};
