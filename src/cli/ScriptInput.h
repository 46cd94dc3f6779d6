#pragma once

#include <QByteArray>
#include <QString>

namespace konturin::cli {

// The script's bytes from a file, or from standard input when the path is "-". `bytes` is
// replaced only when everything was read; `why` receives the reason of a failure.
bool ReadScriptBytes(const QString& path, QByteArray& bytes, QString* why);

}  // namespace konturin::cli
