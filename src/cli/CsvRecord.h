#pragma once

#include <QString>
#include <vector>

namespace konturin::cli {

// One CSV record as RFC 4180 writes it: fields separated by commas, a field that holds a comma,
// a double quote, CR or LF enclosed in double quotes with its quotes doubled, and CR LF after
// the record.
QString CsvRecord(const std::vector<QString>& fields);

}  // namespace konturin::cli
