#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstring>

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
// "ddMMyyyyHHmmss" of a wall clock given as milliseconds of a UTC clock.
void appendWallStamp(QByteArray &line, qint64 wallMs);

// The two digits of a value below 100 at out, in one copy from a table.
inline constexpr char twoDigitTexts[] = "00010203040506070809101112131415161718192021222324"
                                        "25262728293031323334353637383940414243444546474849"
                                        "50515253545556575859606162636465666768697071727374"
                                        "75767778798081828384858687888990919293949596979899";
inline void writeTwoDigits(char *out, quint32 value)
{
    std::memcpy(out, twoDigitTexts + 2 * value, 2);
}

// Characters (code points) of a text, and of UTF-8 bytes.
qsizetype characterCount(QStringView value);
qsizetype characterCount(QByteArrayView utf8);
// Throws std::length_error when line does not hold exactly expected characters.
void requireLength(QByteArrayView line, qsizetype expected, const char *what);

} // namespace FixedWidth
