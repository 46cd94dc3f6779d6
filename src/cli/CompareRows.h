#pragma once

#include <QString>

#include "cli/CompareRow.h"

namespace konturin::cli {

// How --compare prints its rows. Plain text: one line a script, its columns separated by tabs,
// FILE, OUTCOME ("drawn", the faulty line's message or "cannot read: REASON"), MATCH (the
// pixels' share as the label shows it, "совпадение 97,3 %"), PARTS (the target's parts the
// picture draws, "6/9"; a faulty script's of what it drew above the faulty line; "-" for an
// unreadable one), with difference pictures DIFFERENCE (the file written, or why it could not
// be), and HINT (the faulty line's hint; empty for a drawn script, "-" for an unreadable one).
// Control characters in a cell (a tab in a faulty line's text) show as blanks, so that every
// row keeps its columns.
// CSV: a header row, then one record a script with the same facts in columns a spreadsheet can
// sort and sum: file; outcome (drawn, faulty or unreadable); message (the fault's or the
// reason's); match (as in plain text); percent (97.3, with a decimal point); common_area_only
// (yes or no); parts_drawn and parts_total (6 and 9; empty for an unreadable script);
// difference (as in plain text, empty without difference pictures); hint (the faulty line's
// hint, empty otherwise).
class RowFormat {
 public:
  RowFormat(bool csv, bool with_difference) : csv_(csv), with_difference_(with_difference) {}

  // What comes before the first row: the CSV header; nothing for plain text.
  QString Header() const;
  QString Row(const CompareRow& row) const;

 private:
  QString TextRow(const CompareRow& row) const;
  QString CsvRow(const CompareRow& row) const;

  bool csv_;
  bool with_difference_;
};

}  // namespace konturin::cli
