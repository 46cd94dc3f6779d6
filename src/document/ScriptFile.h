#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <limits>

#include "document/FileStamp.h"

namespace konturin::document {

// What a reader takes for a script. Anything else is refused before a byte is read: a folder, a
// device (which may never end, as /dev/zero does not), a socket, and a named pipe unless
// allowed (reading one with no writer waits for ever).
struct ReadRules {
  bool pipes = false;
  std::int64_t largest = std::numeric_limits<std::int64_t>::max();
};

// The window's editor cannot hold more than this, and a pipe's end is never known in advance.
inline constexpr ReadRules kEditorScript{.pipes = false, .largest = std::int64_t{1} << 30};
// konturin-render reads pipes, as it reads standard input.
inline constexpr ReadRules kRenderScript{.pipes = true};
// --compare reads a class's scripts one after another: a pipe with no writer among them would
// hold up every row after it, so it is refused as Open refuses it.
inline constexpr ReadRules kComparedScript{.pipes = false};

// Reads the whole file. `bytes` is replaced only when every byte was read, so a caller that
// loads into an editor can leave it alone on failure: a missing file, a file the rules refuse,
// no permission or a read that fails part-way all return false. `why`, when given, receives a
// short reason; `stamp`, when given, what the file held.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* why = nullptr,
                   const ReadRules& rules = kEditorScript, FileStamp* stamp = nullptr);

// Replaces the file's content with `bytes`, or leaves the old file exactly as it was: the new
// content goes to a temporary file beside it, which takes the old file's place only once it is
// complete. A file the current user may not write, a path that is a folder and a missing folder
// fail. An existing file's permissions are kept. `why`, when given, receives a short reason.
bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* why = nullptr);

}  // namespace konturin::document
