/*
 * Reads a script whole, from standard input for the path - and otherwise through
 * document::ReadWholeFile, and names that input for messages.
 */
#include "cli/ScriptInput.h"

#include <QFile>
#include <cstdio>

#include "cli/ProgramOutput.h"
#include "document/ScriptFile.h"

namespace konturin::cli {
namespace {

bool ReadStandardInput(QByteArray& bytes, QString* why) {
  QFile input;
  if (!input.open(stdin, QIODevice::ReadOnly)) {
    *why = input.errorString();
    return false;
  }
  QByteArray read = input.readAll();
  // readAll returns what it got even when reading broke off, so only the error state tells a cut
  // script from a whole one; bytes is not touched before that.
  if (input.error() != QFileDevice::NoError) {
    *why = input.errorString();
    return false;
  }
  bytes = std::move(read);
  return true;
}

}  // namespace

bool ReadScriptBytes(const QString& path, QByteArray& bytes, QString* why,
                     const document::ReadRules& rules) {
  if (path == QLatin1String("-")) return ReadStandardInput(bytes, why);
  return document::ReadWholeFile(path, bytes, why, rules);
}

QString DescribedInput(const QString& path) {
  return path == QLatin1String("-") ? QStringLiteral("standard input") : QuotedName(path);
}

}  // namespace konturin::cli
