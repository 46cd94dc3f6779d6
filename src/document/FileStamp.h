#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

struct stat;

namespace konturin::document {

// What a file held when the window last loaded or saved it, to tell later whether someone else
// has written it since.
struct FileStamp {
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;  // since the epoch, as the file system keeps it
  std::uint64_t hash = 0;        // ContentHash of the bytes

  bool operator==(const FileStamp&) const = default;
};

enum class DiskChange {
  kUnchanged,
  kChanged,  // someone else has written other bytes since
  kGone,     // nothing is there any more
};

// Compares the file with its stamp. The bytes decide: a file touched or written again with the
// same bytes has not changed, as saving over it would lose nothing. Its bytes are only read when
// the size is the same and the modification time is not.
DiskChange CompareWithDisk(const QString& path, const FileStamp& stamp);

// The stamp of a file whose status is `status` and whose bytes are `content`.
FileStamp StampOf(const struct stat& status, QByteArrayView content);

// The stamp of the file that now holds `content`, just written; nothing when it cannot be
// looked at.
std::optional<FileStamp> StampOfWritten(const QString& path, QByteArrayView content);

}  // namespace konturin::document
