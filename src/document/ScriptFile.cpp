#include "document/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "document/ContentHash.h"

namespace konturin::document {
namespace {

void Explain(QString* why, const QString& reason) {
  if (why != nullptr) *why = reason;
}

// QSaveFile replaces a file by renaming its temporary file over it, which the folder's
// permissions allow even when the file itself is read-only; so the file is checked first.
bool MayReplace(const QFileInfo& target, QString* why) {
  if (target.isDir()) {
    Explain(why, QStringLiteral("it is a folder"));
    return false;
  }
  if (target.exists() && !target.isWritable()) {
    Explain(why, QStringLiteral("the file is read-only"));
    return false;
  }
  return true;
}

// The text of the last failed system call.
QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Closes the file when the reader leaves, whichever way.
struct OpenFile {
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

QString TooLarge(std::int64_t largest) {
  return QStringLiteral("the file is larger than %1 bytes").arg(largest);
}

bool Readable(const struct stat& status, const ReadRules& rules, QString* why) {
  const mode_t kind = status.st_mode & S_IFMT;
  if (kind == S_IFREG) {
    if (status.st_size <= rules.largest) return true;
    Explain(why, TooLarge(rules.largest));
    return false;
  }
  if (kind == S_IFIFO && rules.pipes) return true;
  switch (kind) {
    case S_IFDIR:
      Explain(why, QStringLiteral("it is a folder"));
      break;
    case S_IFCHR:
    case S_IFBLK:
      Explain(why, QStringLiteral("it is a device, not a file"));
      break;
    case S_IFIFO:
      Explain(why, QStringLiteral("it is a named pipe, not a file"));
      break;
    case S_IFSOCK:
      Explain(why, QStringLiteral("it is a socket, not a file"));
      break;
    default:
      Explain(why, QStringLiteral("it is not a regular file"));
      break;
  }
  return false;
}

// Reads until the end, which a regular file may move while it is read, as a pipe has none
// known in advance; more than `largest` bytes fail.
bool ReadToEnd(int fd, const struct stat& status, std::int64_t largest, QByteArray& read,
               QString* why) {
  constexpr qsizetype kStep = qsizetype{1} << 16;
  qsizetype size = 0;
  read.resize(std::max<qsizetype>(static_cast<qsizetype>(status.st_size) + 1, kStep));
  for (;;) {
    if (size == read.size()) read.resize(size + std::max(size / 2, kStep));
    const ssize_t got =
        ::read(fd, read.data() + size, static_cast<std::size_t>(read.size() - size));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Explain(why, SystemError());
      return false;
    }
    if (got == 0) break;
    size += got;
    if (size > largest) {
      Explain(why, TooLarge(largest));
      return false;
    }
  }
  read.truncate(size);
  return true;
}

enum class Written { kYes, kNo, kNotHere };

#if defined(__linux__)
// The name a save passes through on its way to the target's: fixed for each target, so that the
// next save clears what a killed one left, and never longer than a name may be, so that a target
// whose own name is near the limit can still be saved.
QByteArray TemporaryNameFor(const QFileInfo& target) {
  static const QByteArray kSuffix = QByteArrayLiteral(".konturin-saving");
  constexpr qsizetype kLongestName = 255;
  const QByteArray folder = QFile::encodeName(target.absolutePath());
  const QByteArray name = QFile::encodeName(target.fileName());
  if (name.size() + kSuffix.size() <= kLongestName) return folder + '/' + name + kSuffix;
  const std::uint64_t hash =
      ContentHash(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
  return folder + "/." + QByteArray::number(static_cast<qulonglong>(hash), 16) + kSuffix;
}

// Everything, or false: write() may take less than asked for at a time.
bool WriteAll(int fd, QByteArrayView bytes, QString* why) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote =
        ::write(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Explain(why, wrote < 0 ? SystemError()
                             : QStringLiteral("only %1 of %2 bytes could be written (disk full?)")
                                   .arg(done)
                                   .arg(bytes.size()));
      return false;
    }
    done += wrote;
  }
  return true;
}

// The new content goes into a file without a name until it is complete and on the disk; only
// then does it get one, beside the target, and take the target's place. A save killed at any
// moment leaves the old file whole and, but for the moment between naming and renaming, nothing
// beside it; what such a moment leaves has a fixed name, which the next save clears.
// kNotHere when the file system cannot make a file without a name.
Written WriteThroughUnnamedFile(const QFileInfo& target, QByteArrayView bytes, QString* why) {
  const QByteArray folder = QFile::encodeName(target.absolutePath());
  struct stat old {};
  const bool replacing =
      ::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0;
  OpenFile file(::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (file.fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Written::kNotHere;
    Explain(why, SystemError());
    return Written::kNo;
  }
  if (!WriteAll(file.fd, bytes, why)) return Written::kNo;
  if (replacing && ::fchmod(file.fd, old.st_mode & 07777) != 0) {
    Explain(why, SystemError());
    return Written::kNo;
  }
  if (::fsync(file.fd) != 0) {
    Explain(why, SystemError());
    return Written::kNo;
  }
  const QByteArray final_name = QFile::encodeName(target.absoluteFilePath());
  const QByteArray temporary = TemporaryNameFor(target);
  ::unlink(temporary.constData());
  const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(file.fd);
  if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) !=
      0) {
    if (errno == ENOENT) return Written::kNotHere;  // no /proc to name the file through
    Explain(why, SystemError());
    return Written::kNo;
  }
  if (::rename(temporary.constData(), final_name.constData()) != 0) {
    Explain(why, SystemError());
    ::unlink(temporary.constData());
    return Written::kNo;
  }
  // The new name on the disk too, so that a power cut cannot bring the old file back.
  OpenFile directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.fd >= 0) ::fsync(directory.fd);
  return Written::kYes;
}
#else
// Only Linux makes a file without a name (O_TMPFILE) and names it afterwards (/proc/self/fd):
// elsewhere the named temporary file below does the work.
Written WriteThroughUnnamedFile(const QFileInfo& /*target*/, QByteArrayView /*bytes*/,
                                QString* /*why*/) {
  return Written::kNotHere;
}
#endif

// Where a file cannot be made without a name, a named temporary file does the same, but a save
// killed half-way leaves it behind.
bool WriteThroughSaveFile(const QFileInfo& target, QByteArrayView bytes, QString* why) {
  QSaveFile file(target.absoluteFilePath());
  // Unbuffered, so that a short write (a full disk, a file size limit) shows in write()'s count:
  // through a buffer it would be lost, and commit() would put a truncated file in place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    Explain(why, file.errorString());
    return false;
  }
  if (target.exists()) file.setPermissions(target.permissions());
  const qint64 written = file.write(bytes.data(), bytes.size());
  if (written != bytes.size()) {
    Explain(why, written < 0 ? file.errorString()
                             : QStringLiteral("only %1 of %2 bytes could be written (disk full?)")
                                   .arg(written)
                                   .arg(bytes.size()));
    file.cancelWriting();
    file.commit();  // only removes the temporary file
    return false;
  }
  if (!file.commit()) {
    Explain(why, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* why, const ReadRules& rules,
                   FileStamp* stamp) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (::stat(name.constData(), &status) != 0) {
    Explain(why, SystemError());
    return false;
  }
  if (!Readable(status, rules, why)) return false;
  // A pipe the rules allow is opened as any reader of a pipe opens it: waiting for its writer.
  // Anything else is opened without waiting, so that should the path have become a pipe in the
  // meantime it cannot hold up the open; what was opened is checked again.
  const bool pipe = S_ISFIFO(status.st_mode);
  OpenFile file(
      ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (pipe ? 0 : O_NONBLOCK)));
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
    Explain(why, SystemError());
    return false;
  }
  if (!Readable(status, rules, why)) return false;
  if (S_ISFIFO(status.st_mode) != pipe) {
    Explain(why, QStringLiteral("the file changed while it was opened"));
    return false;
  }
  QByteArray read;
  if (!ReadToEnd(file.fd, status, rules.largest, read, why)) return false;
  if (stamp != nullptr) {
    *stamp = StampOf(status, read);
  }
  bytes = std::move(read);
  return true;
}

bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* why) {
  const QFileInfo target(path);
  if (!MayReplace(target, why)) return false;
  switch (WriteThroughUnnamedFile(target, bytes, why)) {
    case Written::kYes:
      return true;
    case Written::kNo:
      return false;
    case Written::kNotHere:
      return WriteThroughSaveFile(target, bytes, why);
  }
  return false;
}

}  // namespace konturin::document
