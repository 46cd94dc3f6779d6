#pragma once

#include <QString>

namespace konturin::app {

// The error boxes' texts for a file that could not be read or written; the name follows.
inline QString ReadFailedText(const QString& name) {
  return QStringLiteral("Не удается считать данные из файла ") + name;
}
inline QString WriteFailedText(const QString& name) {
  return QStringLiteral("Не удается записать данные в файл ") + name;
}

}  // namespace konturin::app
