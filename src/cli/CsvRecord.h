#pragma once

#include <QString>
#include <vector>

namespace konturin::cli {

// One CSV record as RFC 4180 writes it: fields separated by commas, a field that holds a comma,
// a double quote, CR or LF enclosed in double quotes with its quotes doubled, and CR LF after
// the record. A field that would begin with =, +, -, @, tab or CR gets a leading apostrophe
// first, so that a spreadsheet shows it as text instead of running it as a formula.
QString CsvRecord(const std::vector<QString>& fields);

}  // namespace konturin::cli
