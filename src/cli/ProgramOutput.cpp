#include "cli/ProgramOutput.h"

namespace konturin::cli {

void Print(std::FILE* stream, const QByteArray& utf8) {
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stream);
}

int Fail(const QString& message) {
  Print(stderr, QStringLiteral("konturin-render: %1\n").arg(message).toUtf8());
  return kFailure;
}

}  // namespace konturin::cli
