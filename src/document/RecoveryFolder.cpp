#include "document/RecoveryFolder.h"

#include <QtGlobal>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <new>

#include "document/ScriptFile.h"

namespace konturin::document {
namespace {

const QString kCopySuffix = QStringLiteral(".copy");
const QString kLockSuffix = QStringLiteral(".lock");

// A copy is small next to what the editor could hold; anything far larger is not one of ours.
constexpr ReadRules kCopyRules{.pipes = false, .largest = std::int64_t{3} << 30};

// The head of the copy at `path`, from its first bytes; nothing when it is no copy of ours or
// not of the size its head gives.
std::optional<RecoveryHead> ReadHead(const QString& path) {
  QFile file(path);
  const QFileInfo info(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray start = file.read(static_cast<qint64>(kLongestRecoveryHead));
  return DecodeRecoveryHead(
      std::string_view(start.constData(), static_cast<std::size_t>(start.size())),
      static_cast<std::uint64_t>(info.size()));
}

}  // namespace

// A window killed after it had saved leaves its lock with no copy beside it; nobody holds it.
void RecoveryFolder::RemoveLoneLocks(const QDir& dir) const {
  for (const QString& name : dir.entryList({QLatin1Char('*') + kLockSuffix}, QDir::Files)) {
    const QString id = name.chopped(kLockSuffix.size());
    if (id == id_ || dir.exists(id + kCopySuffix)) continue;
    if (HeldLock::Take(dir.filePath(name)) != nullptr) QFile::remove(dir.filePath(name));
  }
}

#if defined(Q_OS_UNIX)
// The system lets go of a flock when its process ends, however it ends, so a reused pid or a
// lock left by a killed window can never look held.
std::unique_ptr<HeldLock> HeldLock::Take(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<HeldLock>(new HeldLock([fd] { ::close(fd); }));
}
#else
// Elsewhere a lock file names its process, and a lock whose process is gone counts as free;
// it never ages out while its window runs.
std::unique_ptr<HeldLock> HeldLock::Take(const QString& path) {
  auto lock = std::make_shared<QLockFile>(path);
  lock->setStaleLockTime(0);
  if (!lock->tryLock()) return nullptr;
  return std::unique_ptr<HeldLock>(new HeldLock([lock] { lock->unlock(); }));
}
#endif

HeldLock::~HeldLock() { release_(); }

RecoveryFolder::RecoveryFolder(QString folder)
    : folder_(std::move(folder)), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RecoveryFolder::~RecoveryFolder() {
  if (own_lock_ != nullptr) QFile::remove(QDir(folder_).filePath(id_ + kLockSuffix));
}

QString RecoveryFolder::OwnCopyPath() const { return QDir(folder_).filePath(id_ + kCopySuffix); }

// The folder and this window's lock come with the first copy: a window that never has unsaved
// changes leaves no trace.
bool RecoveryFolder::MakeReady(QString* why) {
  if (own_lock_ != nullptr) return true;
  const QFileInfo folder(folder_);
  if (folder.exists() && !folder.isDir()) {
    if (why != nullptr) *why = QStringLiteral("%1 is not a folder").arg(folder_);
    return false;
  }
  if (!QDir().mkpath(folder_)) {
    if (why != nullptr) *why = QStringLiteral("the folder %1 cannot be made").arg(folder_);
    return false;
  }
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  own_lock_ = HeldLock::Take(QDir(folder_).filePath(id_ + kLockSuffix));
  if (own_lock_ == nullptr && why != nullptr) {
    *why = QStringLiteral("no lock can be made in %1").arg(folder_);
  }
  return own_lock_ != nullptr;
}

bool RecoveryFolder::Write(const RecoveryCopy& copy, QString* why) {
  if (!MakeReady(why)) return false;
  const std::string bytes = EncodeRecoveryCopy(copy);
  return WriteWholeFile(OwnCopyPath(),
                        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), why);
}

void RecoveryFolder::Remove() { QFile::remove(OwnCopyPath()); }

std::vector<RecoveryFolder::Orphan> RecoveryFolder::ClaimOrphans() const {
  std::vector<Orphan> orphans;
  const QDir dir(folder_);
  for (const QString& name : dir.entryList({QLatin1Char('*') + kCopySuffix}, QDir::Files)) {
    const QString id = name.chopped(kCopySuffix.size());
    if (id == id_) continue;
    const QString lock_path = dir.filePath(id + kLockSuffix);
    std::unique_ptr<HeldLock> lock = HeldLock::Take(lock_path);
    if (lock == nullptr) continue;  // its window is running
    std::optional<RecoveryHead> head = ReadHead(dir.filePath(name));
    if (!head) {
      // Removed while held, so that no other start can take it in between.
      QFile::remove(lock_path);
      continue;
    }
    orphans.push_back({dir.filePath(name), std::move(*head), std::move(lock)});
  }
  RemoveLoneLocks(dir);
  std::stable_sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) {
    return a.head.saved_ms > b.head.saved_ms;
  });
  return orphans;
}

std::optional<RecoveryCopy> RecoveryFolder::Load(const Orphan& orphan, std::int64_t largest,
                                                 QString* why) {
  if (orphan.head.text_size > static_cast<std::uint64_t>(largest)) {
    if (why != nullptr) *why = QStringLiteral("the text is larger than %1 bytes").arg(largest);
    return std::nullopt;
  }
  try {
    QByteArray bytes;
    if (!ReadWholeFile(orphan.path, bytes, why, kCopyRules)) return std::nullopt;
    std::optional<RecoveryCopy> copy = DecodeRecoveryCopy(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!copy && why != nullptr) *why = QStringLiteral("the copy is damaged");
    return copy;
  } catch (const std::bad_alloc&) {
    if (why != nullptr) *why = QStringLiteral("there is not enough memory to read it");
    return std::nullopt;
  }
}

void RecoveryFolder::Discard(Orphan& orphan) {
  QFile::remove(orphan.path);
  QFile::remove(orphan.path.chopped(kCopySuffix.size()) + kLockSuffix);
  orphan.lock.reset();
}

}  // namespace konturin::document
