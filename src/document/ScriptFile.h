#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace konturin::document {

// Reads the whole file. `bytes` is replaced only when every byte was read, so a caller that
// loads into an editor can leave it alone on failure: a missing file, a folder, no permission
// or a read that fails part-way all return false. `why`, when given, receives a short reason.
bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* why = nullptr);

// Replaces the file's content with `bytes`, or leaves the old file exactly as it was: the new
// content goes to a temporary file beside it, which takes the old file's place only once it is
// complete. A file the current user may not write, a path that is a folder and a missing folder
// fail. An existing file's permissions are kept. `why`, when given, receives a short reason.
bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* why = nullptr);

}  // namespace konturin::document
