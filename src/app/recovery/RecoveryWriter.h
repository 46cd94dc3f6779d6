#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "document/FileStamp.h"
#include "document/RecoveryFolder.h"
#include "script/LineStore.h"

namespace konturin::app {

// The document as a recovery copy keeps it, taken on the window's thread at the cost of a
// snapshot: the text is put together on the writer's thread.
struct DocumentToKeep {
  script::LineSnapshot blocks;  // every block of the editor, the last one too
  QString file_name;
  std::optional<document::FileStamp> on_disk;
};

// Writes and removes this window's recovery copy on a thread of its own, in the order asked: a
// copy never comes back after the removal that followed it. Of several copies waiting, only the
// newest is written.
class RecoveryWriter {
 public:
  // Told on the writer's thread after each copy written (nothing) or not written (why not), and
  // after each removal (nothing: no copy is due any more).
  using Reporter = std::function<void(const std::optional<QString>& failure)>;

  RecoveryWriter(const QString& folder, Reporter report);
  // Does what was asked, then stops.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  void Write(DocumentToKeep document);
  void Remove();
  // Returns once everything asked so far is done.
  void Wait();
  // Why the last copy could not be written; nothing when it was, or was removed since.
  std::optional<QString> LastFailure();

  // Read-only uses from the window's thread (the copies of other windows); never written.
  const document::RecoveryFolder& Folder() const { return folder_; }

 private:
  struct Job {
    std::optional<DocumentToKeep> write;  // nothing: remove
  };
  void Run();
  // What went wrong, if anything.
  std::optional<QString> Do(Job& job);

  document::RecoveryFolder folder_;
  Reporter report_;
  std::mutex mutex_;
  std::optional<QString> last_failure_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace konturin::app
