#include "cli/CsvRecord.h"

namespace konturin::cli {
namespace {

QString Field(const QString& text) {
  const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                      text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
  if (!quoted) return text;
  QString doubled = text;
  doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

}  // namespace

QString CsvRecord(const std::vector<QString>& fields) {
  QString record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += QLatin1Char(',');
    record += Field(fields[i]);
  }
  return record + QLatin1String("\r\n");
}

}  // namespace konturin::cli
