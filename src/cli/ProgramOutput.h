#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace konturin::cli {

enum ExitCode { kDrawn = 0, kFaultyLine = 1, kFailure = 2 };

// Exactly these bytes, unconverted: rows and messages are UTF-8 already.
void Print(std::FILE* stream, const QByteArray& utf8);

// A file name as a message quotes it, 'like this': its control characters escaped and a long one
// cut, so that a crafted name cannot steer the terminal it is printed on.
QString QuotedName(const QString& path);

// "konturin-render: message" on standard error; returns kFailure.
int Fail(const QString& message);

}  // namespace konturin::cli
