#pragma once

#include <QByteArray>
#include <QString>

namespace konturin::cli {

// The script's bytes from a file, or from standard input when the path is "-". `bytes` is
// replaced only when everything was read; `why` receives the reason of a failure.
bool ReadScriptBytes(const QString& path, QByteArray& bytes, QString* why);

// The input as messages name it: 'path', or standard input for "-".
QString DescribedInput(const QString& path);

}  // namespace konturin::cli
