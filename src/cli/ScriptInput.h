#pragma once

#include <QByteArray>
#include <QString>

#include "document/ScriptFile.h"

namespace konturin::cli {

// The script's bytes from a file, or from standard input when the path is "-". `bytes` is
// replaced only when everything was read; `why` receives the reason of a failure. A file the
// rules refuse (a folder, a device, a socket; a named pipe unless allowed) is refused before a
// byte is read.
bool ReadScriptBytes(const QString& path, QByteArray& bytes, QString* why,
                     const document::ReadRules& rules = document::kRenderScript);

// The input as messages name it: 'path', or standard input for "-".
QString DescribedInput(const QString& path);

}  // namespace konturin::cli
