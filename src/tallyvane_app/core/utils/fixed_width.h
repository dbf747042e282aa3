#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

// Field rules of the fixed-width export lines. Widths count characters (code points); control
// characters (CR, LF, tab, ...) become blanks so a record stays on one line. The
// append forms write straight into a file's UTF-8 bytes, so a file of many thousand
// lines makes no temporary texts.
namespace FixedWidth {

// Padded on the left to width; a longer value is kept whole.
QString padLeft(const QString &value, int width, QChar fill);
// Padded on the right with blanks to width, then cut to width.
QString padRightCut(const QString &value, int width);

// Fill characters are ASCII.
void appendPadLeft(QByteArray &line, QStringView value, int width, QChar fill);
// Padded on the left to width; a longer value keeps only its last width characters.
void appendPadLeftKeepLast(QByteArray &line, QStringView value, int width, QChar fill);
void appendPadRightCut(QByteArray &line, QStringView value, int width);
// Zero-padded decimal digits of a non-negative value, exactly width of them.
void appendDigits(QByteArray &line, int value, int width);
void appendBlanks(QByteArray &line, int count);
// "ddMMyyyy" of the date.
void appendDate(QByteArray &line, const QDate &date);
// "ddMMyyyyHHmmss" of the time's own date and clock time, converted by nobody.
void appendLocalStamp(QByteArray &line, const QDateTime &time);

// Characters (code points) of a text, and of UTF-8 bytes.
qsizetype characterCount(QStringView value);
qsizetype characterCount(QByteArrayView utf8);
// Throws std::length_error when line does not hold exactly expected characters.
void requireLength(QByteArrayView line, qsizetype expected, const char *what);

} // namespace FixedWidth
