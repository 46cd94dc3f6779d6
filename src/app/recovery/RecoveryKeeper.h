#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/recovery/RecoveryWriter.h"

namespace konturin::app {

// Keeps a recovery copy of the window's document while it has unsaved changes, so that a crash,
// a kill or a power cut loses at most the last moments of typing. The copy is taken when the
// typing pauses, and now and then while it goes on; taking it costs the window a snapshot of the
// lines, and the disk is left to the writer's thread.
class RecoveryKeeper final : public QObject {
 public:
  // What to keep, taken on the window's thread; nothing when there are no unsaved changes.
  using Taker = std::function<std::optional<DocumentToKeep>()>;

  // The folder where every window of the program keeps its copies.
  static QString DefaultFolder();

  // Told on the window's thread after each copy: nothing when it is on the disk (or no copy is
  // due), or why it could not be written.
  using Outcome = std::function<void(const std::optional<QString>& failure)>;

  RecoveryKeeper(const QString& folder, Taker take, Outcome outcome, QObject* parent);
  ~RecoveryKeeper() override;

  // The document changed: a copy is due.
  void Changed();
  // Takes the copy at once.
  void KeepNow();
  // The document has no unsaved changes any more (saved, replaced, closed): the copy goes.
  void Drop();
  // Returns once every copy asked for is on disk, or removed.
  void Wait() { writer_->Wait(); }
  // After Wait(): why the last copy is not on the disk; nothing when it is.
  std::optional<QString> LastFailure() { return writer_->LastFailure(); }

  const document::RecoveryFolder& Folder() const { return writer_->Folder(); }

  // A copy follows the last change after this pause ...
  static constexpr std::chrono::milliseconds kPause{1000};
  // ... and comes at least this often while the changes go on.
  static constexpr std::chrono::milliseconds kLongest{30000};

 private:
  Taker take_;
  Outcome outcome_;
  QTimer pause_;
  QTimer longest_;
  std::unique_ptr<RecoveryWriter> writer_;
};

}  // namespace konturin::app
