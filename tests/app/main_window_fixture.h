#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/EditorLines.h"
#include "app/UserDialogs.h"
#include "app/umain.h"

class QAction;
class QPlainTextEdit;
class QSlider;

// Reads the main window's private state.
class TForm1TestAccess {
 public:
  explicit TForm1TestAccess(TForm1& form) : form_(form) {}

  QString FileName() const { return form_.FileName; }
  QString ProgramName() const { return form_.ProgramName; }
  bool MemoChanged() const { return form_.MemoChanged; }
  konturin::raster::TGraphicsColor FillColor() const { return form_.pass_.FillColor; }
  int ErrorLineNum() const { return form_.pass_.ErrorLineNum; }
  std::string ErrorText() const { return form_.pass_.ErrorText; }
  double Scale() const { return form_.pass_.Scale; }
  // How many drawing passes have run.
  int Passes() const { return form_.pass_count_; }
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
    enum Kind { YesNo, YesNoCancel, Error, Open, Save, SavePicture } kind;
    QString text;
    int passes_when_shown = 0;  // drawing passes that had run when it appeared
  };

  explicit ScriptedDialogs(std::function<int()> passes) : passes_(std::move(passes)) {}

  std::deque<bool> yes_no;
  std::deque<konturin::app::Answer> yes_no_cancel;
  std::deque<std::optional<QString>> open_names;
  std::deque<std::optional<QString>> save_names;
  std::deque<std::optional<QString>> picture_names;
  std::vector<Call> calls;

  std::vector<QString> ErrorTexts() const;
  std::vector<Call> ErrorBoxes() const;
  bool AllAnswersUsed() const {
    return yes_no.empty() && yes_no_cancel.empty() && open_names.empty() && save_names.empty() &&
           picture_names.empty();
  }

  bool AskYesNo(QWidget* parent, const QString& text) override;
  konturin::app::Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
  void ShowErrorBox(QWidget* parent, const QString& text) override;
  std::optional<QString> GetOpenFileName() override;
  std::optional<QString> GetSaveFileName() override;
  std::optional<QString> GetSavePictureFileName() override;

 private:
  void Record(Call::Kind kind, const QString& text);
  std::function<int()> passes_;
};

// A shown main window (with its help and about windows) whose boxes and dialogs are scripted.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the event loop until nothing is left to do: queued boxes, posted repaints.
  static void Settle();

  TForm1TestAccess State() const { return TForm1TestAccess(*form_); }
  QPlainTextEdit* Memo() const;
  QSlider* Slider() const;
  QAction* Action(const char* name) const;
  QWidget* Surface() const;
  // Replaces the editor's text as typing would (the change handler runs).
  void SetScript(const QString& text);
  QStringList EditorLines() const;

  QString TempPath(const QString& name) const { return dir_.filePath(name); }
  QString WriteFile(const QString& name, const QByteArray& bytes) const;
  static QByteArray ReadFile(const QString& path);
  // The path a fresh file named `name` with `bytes` has been opened from.
  QString OpenFile(const QString& name, const QByteArray& bytes);

  TForm1* form_ = nullptr;
  ScriptedDialogs* dialogs_ = nullptr;
  QTemporaryDir dir_;
};
