/*
 * Writes the program's text to the standard streams and quotes file names for it; Fail prints
 * through Print and hands back the failing exit code.
 */
#include "cli/ProgramOutput.h"

#include <string_view>

#include "script/QuotedText.h"

namespace konturin::cli {

void Print(std::FILE* stream, const QByteArray& utf8) {
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stream);
}

QString QuotedName(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  return QLatin1Char('\'') +
         QString::fromStdString(script::QuoteForDisplay(
             std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
             script::kQuotedLineCharacters)) +
         QLatin1Char('\'');
}

// The message comes without a final newline, which is added here.
int Fail(const QString& message) {
  Print(stderr, QStringLiteral("konturin-render: %1\n").arg(message).toUtf8());
  return kFailure;
}

}  // namespace konturin::cli
