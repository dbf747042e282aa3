#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Field rules of the fixed-width export lines. Widths count characters; control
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

} // namespace FixedWidth
