#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Field rules of the fixed-width export lines. Widths count characters. The append
// forms write straight into a line, so a file of many thousand lines makes no
// temporary texts.
namespace FixedWidth {

// Control characters (CR, LF, tab, ...) become blanks so a record stays on one line.
QString clean(const QString &value);

// Padded on the left to width; a longer value is kept whole.
QString padLeft(const QString &value, int width, QChar fill);
// Padded on the left to width; a longer value keeps only its last width characters.
QString padLeftKeepLast(const QString &value, int width, QChar fill);
// Padded on the right with blanks to width, then cut to width.
QString padRightCut(const QString &value, int width);

// Into a text, or straight into the file's UTF-8 bytes (fill characters are ASCII);
// widths count characters either way.
void appendPadLeft(QString &line, QStringView value, int width, QChar fill);
void appendPadLeft(QByteArray &line, QStringView value, int width, QChar fill);
void appendPadLeftKeepLast(QString &line, QStringView value, int width, QChar fill);
void appendPadLeftKeepLast(QByteArray &line, QStringView value, int width, QChar fill);
void appendPadRightCut(QString &line, QStringView value, int width);
void appendPadRightCut(QByteArray &line, QStringView value, int width);
// Zero-padded decimal digits of a non-negative value, exactly width of them.
void appendDigits(QString &line, int value, int width);
void appendDigits(QByteArray &line, int value, int width);
void appendBlanks(QString &line, int count);
void appendBlanks(QByteArray &line, int count);

} // namespace FixedWidth
