#include "qo_widgets/helpers/wrapped_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr QChar breakChance(0x200B); // zero width space

bool naturalBreak(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// The same texts are measured at the same widths over and over: every layout pass asks each
// label again, and the cards of a list repeat their keys. Shaping is the cost; keep the result.
struct HeightKey
{
    QString text;
    QFont font;
    int alignment;
    int width;
    // A font's size in pixels follows the resolution it is measured at, which a QFont
    // compares and hashes without: two screens of different DPI must not share a height.
    int dpi;
    bool operator==(const HeightKey &) const = default;
};

size_t qHash(const HeightKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.alignment, key.width, key.dpi);
}

// What draw() lays out: a repaint of a label or a card measures its text again for the
// break chances, the cost a paint of an unchanged text need not pay twice. The device's
// kind and resolution decide the font's metrics (a screen, an image, a PDF page).
struct PreparedKey
{
    QString text;
    QFont font;
    qreal width;
    int deviceType;
    int dpiX;
    int dpiY;
    bool operator==(const PreparedKey &) const = default;
};

size_t qHash(const PreparedKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.deviceType, key.dpiX, key.dpiY);
}

} // namespace

QTextOption WrappedText::option(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QString WrappedText::prepared(const QString &text, const QFont &font, qreal width, const QPaintDevice *device)
{
    QString out = text;
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // Most values have no word wider than their cell: leave them as they are.
    if (fm.horizontalAdvance(out) <= width)
        return out;
    QString broken;
    broken.reserve(out.size() + 8);
    qsizetype start = 0;
    while (start < out.size()) {
        qsizetype end = start;
        while (end < out.size() && !out.at(end).isSpace())
            ++end;
        const QStringView word = QStringView(out).mid(start, end - start);
        const bool tooWide = word.size() > 1 && fm.horizontalAdvance(word.toString()) > width;
        for (qsizetype i = 0; i < word.size(); ++i) {
            broken += word.at(i);
            if (tooWide && naturalBreak(word.at(i)) && i + 1 < word.size())
                broken += breakChance;
        }
        while (end < out.size() && out.at(end).isSpace())
            broken += out.at(end++);
        start = end;
    }
    return broken;
}

qreal WrappedText::heightF(const QString &text, const QFont &font, Qt::Alignment alignment, qreal width,
                           const QPaintDevice *device)
{
    QTextLayout layout(prepared(text, font, width, device), font, device);
    layout.setTextOption(option(alignment));
    qreal total = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        total += line.height();
    }
    layout.endLayout();
    return total;
}

int WrappedText::height(const QString &text, const QFont &font, Qt::Alignment alignment, int width,
                        const QPaintDevice *device)
{
    // Per thread: a QFont is not shared between threads.
    thread_local QHash<HeightKey, int> cache;
    HeightKey key{text, font, int(alignment), width, device ? device->logicalDpiY() : 0};
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // Bounded: a long session measures many record values once each.
    if (cache.size() >= 8192)
        cache.clear();
    const int h = int(std::ceil(heightF(text, font, alignment, width, device)));
    cache.insert(std::move(key), h);
    return h;
}

void WrappedText::draw(QPainter &painter, const QRectF &rect, const QString &text, Qt::Alignment alignment)
{
    const QPaintDevice *device = painter.device();
    // Per thread: a QFont is not shared between threads.
    thread_local QHash<PreparedKey, QString> cache;
    PreparedKey key{text,
                    painter.font(),
                    rect.width(),
                    device ? device->devType() : 0,
                    device ? device->logicalDpiX() : 0,
                    device ? device->logicalDpiY() : 0};
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        // Bounded: a long session paints many record values.
        if (cache.size() >= 8192)
            cache.clear();
        QString laidOut = prepared(text, key.font, key.width, device);
        it = cache.insert(std::move(key), std::move(laidOut));
    }
    painter.drawText(rect, *it, option(alignment));
}
