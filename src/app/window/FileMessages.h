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

}  // namespace konturin::app
