#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The comma-separated text of a table: every cell quoted with its quotes doubled,
// cells joined by ",", lines by a single line feed, none after the last line, UTF-8
// without a byte-order mark. A cell that a spreadsheet would run as a formula
// (starting with "=", "+", "-", "@", a tab or a carriage return, and not a number)
// gets a leading "'" inside its quotes.
namespace TCsvWriter {

QString cell(const QString &text);
QByteArray build(const QStringList &titles, const QList<QStringList> &rows);

} // namespace TCsvWriter
