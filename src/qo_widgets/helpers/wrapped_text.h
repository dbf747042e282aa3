#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextOption>

class QPainter;
class QPaintDevice;

// Record values wrap at blanks and, only where a word is wider than the room (an e-mail
// address, a long code), inside the word: first after its '@', '.' and '-', then anywhere.
// Word wrap alone cuts such a word at the edge. A '\n' in the value starts a new line.
namespace WrappedText {
QTextOption option(Qt::Alignment alignment);
// The text as it is laid out at this width: its line feeds as line separators and a
// break chance after each '@', '.' and '-' of a word wider than the width.
QString prepared(const QString &text, const QFont &font, qreal width, const QPaintDevice *device = nullptr);
// The height of the text broken into lines of this width, measured for `device` (at the
// font's own resolution when null).
int height(const QString &text, const QFont &font, Qt::Alignment alignment, int width,
           const QPaintDevice *device = nullptr);
qreal heightF(const QString &text, const QFont &font, Qt::Alignment alignment, qreal width,
              const QPaintDevice *device = nullptr);
// Paints the text broken as height() measures it; the painter's font is used.
void draw(QPainter &painter, const QRectF &rect, const QString &text, Qt::Alignment alignment);
} // namespace WrappedText
