#include "cli/CsvRecord.h"

namespace konturin::cli {
namespace {

// A spreadsheet runs a cell that begins with one of these as a formula: a pupil's file named
// "=HYPERLINK(...).txt" would act when the table is opened. A leading apostrophe makes the cell
// plain text, as spreadsheet guidance recommends; tab and CR are on that list too, since some
// spreadsheets skip them before a formula.
bool StartsAFormula(const QString& text) {
  if (text.isEmpty()) return false;
  switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

QString Field(const QString& given) {
  const QString text = StartsAFormula(given) ? QLatin1Char('\'') + given : given;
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
