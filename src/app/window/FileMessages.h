#pragma once

#include <QString>

#include "document/FileMessages.h"

namespace konturin::app {

// The error boxes' texts for a file that could not be read or written.
inline QString ReadFailedText(const QString& name) {
  return QString::fromUtf8(document::kReadFailed.data(),
                           static_cast<qsizetype>(document::kReadFailed.size())) +
         name;
}
inline QString WriteFailedText(const QString& name) {
  return QString::fromUtf8(document::kWriteFailed.data(),
                           static_cast<qsizetype>(document::kWriteFailed.size())) +
         name;
}

// Beside the zoom slider while the recovery copy of unsaved work cannot be written: said at
// once, and for as long as it lasts, since after a crash there would be nothing to offer back.
inline QString RecoveryFailedText(const QString& why) {
  return QStringLiteral("Копия для восстановления не записывается: ") + why;
}

}  // namespace konturin::app
