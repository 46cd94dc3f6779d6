#include "document/ScriptFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

}  // namespace

bool ReadWholeFile(const QString& path, QByteArray& bytes, QString* why) {
  QFile file(path);  // refuses a folder by itself
  if (!file.open(QIODevice::ReadOnly)) {
    Explain(why, file.errorString());
    return false;
  }
  QByteArray read = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Explain(why, file.errorString());
    return false;
  }
  bytes = std::move(read);
  return true;
}

bool WriteWholeFile(const QString& path, QByteArrayView bytes, QString* why) {
  const QFileInfo target(path);
  if (!MayReplace(target, why)) return false;
  QSaveFile file(path);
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

}  // namespace konturin::document
