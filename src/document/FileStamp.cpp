/*
 * Tells whether a file still holds what a stamp recorded, going from the cheapest test to the
 * dearest: status, size, time and only then the hash of the bytes. StampOf takes the time from a
 * file's status but the size and hash from the content handed in; StampOfWritten looks that status
 * up itself.
 */
#include "document/FileStamp.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>

#include "document/ContentHash.h"
#include "document/ScriptFile.h"

namespace konturin::document {
namespace {

std::int64_t ModifiedNs(const struct stat& status) {
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

}  // namespace

DiskChange CompareWithDisk(const QString& path, const FileStamp& stamp) {
  struct stat status {};
  // stat follows symbolic links, so a link that leads nowhere gives ENOENT and counts as gone.
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
    // A file that cannot be looked at is left to the save, which reports its own failure.
    return errno == ENOENT || errno == ENOTDIR ? DiskChange::kGone : DiskChange::kUnchanged;
  }
  if (!S_ISREG(status.st_mode) || status.st_size != stamp.size) return DiskChange::kChanged;
  if (ModifiedNs(status) == stamp.modified_ns) return DiskChange::kUnchanged;
  QByteArray bytes;
  // A file that cannot be read cannot be shown to be the same, so it counts as changed.
  if (!ReadWholeFile(path, bytes)) return DiskChange::kChanged;
  const std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return ContentHash(content) == stamp.hash ? DiskChange::kUnchanged : DiskChange::kChanged;
}

std::optional<FileStamp> StampOfWritten(const QString& path, QByteArrayView content) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
  return StampOf(status, content);
}

FileStamp StampOf(const struct stat& status, QByteArrayView content) {
  return FileStamp{
      .size = static_cast<std::int64_t>(content.size()),
      .modified_ns = ModifiedNs(status),
      .hash =
          ContentHash(std::string_view(content.data(), static_cast<std::size_t>(content.size()))),
  };
}

}  // namespace konturin::document
