/*
 * Turns one comparison result into output text, as a tab-separated line or a CSV record, by the
 * flags the formatter was built with. The helpers word single cells, and both forms share those
 * for the match and the difference, so the two agree. Nothing is kept between calls; the caller
 * prints the header before its first row.
 */
#include "cli/CompareRows.h"

#include <QStringList>

#include "cli/CsvRecord.h"
#include "script/MatchText.h"

namespace konturin::cli {
namespace {

// The last case leaves the switch for the return below it, so every path yields a word.
QString OutcomeWord(ScriptOutcome outcome) {
  switch (outcome) {
    case ScriptOutcome::Drawn:
      return QStringLiteral("drawn");
    case ScriptOutcome::Faulty:
      return QStringLiteral("faulty");
    case ScriptOutcome::Unreadable:
      break;
  }
  return QStringLiteral("unreadable");
}

QString MatchLabel(const CompareRow& row) {
  return QString::fromStdString(script::PixelMatchText(row.match));
}

QString PartsLabel(const CompareRow& row) {
  return QStringLiteral("%1/%2").arg(row.parts.drawn_count).arg(row.parts.Total());
}

// The figure as spreadsheets read a number everywhere, with a decimal point.
QString Percent(const raster::PictureMatch& match) {
  // Whole-number arithmetic: 973 tenths give 97 and 3, so "97.3", whatever the locale.
  const std::int64_t tenths = match.Tenths();
  return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// An error takes the place of the path; both are empty when no difference picture was asked for.
QString Difference(const CompareRow& row) {
  if (!row.difference_error.isEmpty()) {
    return QStringLiteral("cannot write '%1': %2").arg(row.difference_path, row.difference_error);
  }
  return row.difference_path;
}

// One blank replaces one character, so the cell's length stays the same.
QString Cell(QString text) {
  for (QChar& c : text) {
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  return text;
}

}  // namespace

QString RowFormat::Header() const {
  if (!csv_) return {};
  // The order here must match the order of the fields in CsvRow.
  return CsvRecord({QStringLiteral("file"), QStringLiteral("outcome"), QStringLiteral("message"),
                    QStringLiteral("match"), QStringLiteral("percent"),
                    QStringLiteral("common_area_only"), QStringLiteral("parts_drawn"),
                    QStringLiteral("parts_total"), QStringLiteral("difference"),
                    QStringLiteral("hint")});
}

QString RowFormat::Row(const CompareRow& row) const { return csv_ ? CsvRow(row) : TextRow(row); }

QString RowFormat::TextRow(const CompareRow& row) const {
  // An unreadable script's match and parts hold only defaults, which must not pass for results.
  const bool read = row.outcome != ScriptOutcome::Unreadable;
  QStringList cells = {row.file};
  switch (row.outcome) {
    case ScriptOutcome::Drawn:
      cells << OutcomeWord(row.outcome);
      break;
    case ScriptOutcome::Faulty:
      cells << row.message;
      break;
    case ScriptOutcome::Unreadable:
      cells << QStringLiteral("cannot read: ") + row.message;
      break;
  }
  cells << (read ? MatchLabel(row) : QStringLiteral("-"));
  cells << (read ? PartsLabel(row) : QStringLiteral("-"));
  if (with_difference_) cells << (read ? Difference(row) : QStringLiteral("-"));
  cells << (read ? row.hint : QStringLiteral("-"));
  // Cells are cleaned before the join, which adds the tabs that must stay.
  for (QString& cell : cells) cell = Cell(cell);
  return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QString RowFormat::CsvRow(const CompareRow& row) const {
  const bool read = row.outcome != ScriptOutcome::Unreadable;
  const QString common = row.match.common_area_only ? QStringLiteral("yes") : QStringLiteral("no");
  // Empty rather than 0, so that an unreadable script doesn't count as a result of zero.
  const auto number = [read](int n) { return read ? QString::number(n) : QString(); };
  return CsvRecord({row.file, OutcomeWord(row.outcome), row.message,
                    read ? MatchLabel(row) : QString(), read ? Percent(row.match) : QString(),
                    read ? common : QString(), number(row.parts.drawn_count),
                    number(row.parts.Total()), read ? Difference(row) : QString(), row.hint});
}

}  // namespace konturin::cli
