#pragma once

#include <QDir>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/RecoveryCopy.h"

namespace konturin::document {

// A lock on a file, held until this object goes; the system drops it when the process dies,
// however it dies.
class HeldLock {
 public:
  // Nothing when the file cannot be made or someone else holds its lock.
  static std::unique_ptr<HeldLock> Take(const QString& path);
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  explicit HeldLock(std::function<void()> release) : release_(std::move(release)) {}
  std::function<void()> release_;
};

// The recovery copies of every window of the program, in one folder. A window writes its copy
// under a name of its own and holds a lock beside it while it runs, so a copy whose lock nobody
// holds is the unsaved work of a window that has ended without closing: after a crash, a kill
// or a power cut.
class RecoveryFolder {
 public:
  explicit RecoveryFolder(QString folder);
  ~RecoveryFolder();
  RecoveryFolder(const RecoveryFolder&) = delete;
  RecoveryFolder& operator=(const RecoveryFolder&) = delete;

  const QString& Folder() const { return folder_; }
  // This window's copy; it exists only while a document has unsaved changes.
  QString OwnCopyPath() const;
  // Replaces this window's copy through the same safe write as a save: the copy before it stays
  // until the new one is whole on the disk. False on any failure, whose reason `why` receives.
  bool Write(const RecoveryCopy& copy, QString* why = nullptr);
  // Removes this window's copy, if any.
  void Remove();

  // A copy left by a window that is no longer running, held by this window until dropped.
  struct Orphan {
    QString path;
    RecoveryHead head;
    std::unique_ptr<HeldLock> lock;
  };
  // The copies that no running window holds, newest first, of each only its head read: a start
  // costs the same whatever the copies' size. A copy whose head is damaged, or whose size is not
  // the one its head gives (cut short), is left where it is, for a person to look at, and no
  // lock is left beside it.
  std::vector<Orphan> ClaimOrphans() const;
  // The whole copy, read and checked against its fingerprint; nothing, with the reason, when it
  // is larger than `largest` bytes, damaged or unreadable. Never throws: a copy too large for the
  // memory is one that cannot be read.
  static std::optional<RecoveryCopy> Load(const Orphan& orphan, std::int64_t largest, QString* why);
  // Deletes the copy and lets go of its lock.
  static void Discard(Orphan& orphan);

 private:
  bool MakeReady(QString* why);
  void RemoveLoneLocks(const QDir& dir) const;

  QString folder_;
  QString id_;
  std::unique_ptr<HeldLock> own_lock_;
};

}  // namespace konturin::document
