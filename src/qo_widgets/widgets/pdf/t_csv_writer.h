#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The comma-separated text of a table: every cell quoted with its quotes doubled,
// cells joined by ",", lines by a single line feed, none after the last line, UTF-8
// without a byte-order mark. A cell that a spreadsheet would run as a formula
// (starting with "=", "+", "-", "@", a tab or a carriage return, and not a number)
// gets a leading "'" inside its quotes.
namespace TCsvWriter {

QString cell(const QString &text);
// The cell as UTF-8 at the end of out, quoted as cell() quotes it.
void appendCell(QByteArray &out, QStringView text);

} // namespace TCsvWriter
