/*
 * Measures a text cell for its row's layout and keeps the results until the font changes. The
 * single-line width comes from the laid-out text, which also serves for painting; only a text that
 * does not fit on one line goes through the wrapping measurement.
 */
#include "qo_widgets/widgets/table/t_table_text_cell.h"

#include "qo_widgets/helpers/wrapped_text.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>

TTableTextCell::TTableTextCell(QString text, QFont font, QColor color, Qt::Alignment textAlign)
    : m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color)), m_textAlign(textAlign)
{
}

// A colour alone leaves all measurements valid. A new font drops the heights, the hint and the
// laid-out text, including one given by setShape.
bool TTableTextCell::setLook(const QFont &font, const QColor &color)
{
    m_color = color;
    if (font == m_font)
        return false;
    m_font = font;
    m_cachedWidth[0] = m_cachedWidth[1] = -1;
    m_hint = QSize();
    m_prepared = false;
    return true;
}

const QStaticText &TTableTextCell::staticText() const
{
    if (!m_prepared) {
        m_prepared = true;
        m_static.setTextFormat(Qt::PlainText);
        m_static.setText(m_text);
        m_static.prepare(QTransform(), m_font);
    }
    return m_static;
}

// Must hold this cell's text in this cell's font, because sizeHint takes its width from it.
// Marking it prepared keeps staticText() from laying the text out again.
void TTableTextCell::setShape(const QStaticText &shape)
{
    m_static = shape;
    m_prepared = true;
}

QSize TTableTextCell::sizeHint() const
{
    if (!m_hint.isValid()) {
        const QFontMetrics fm(m_font);
        const int width = m_text.contains(QLatin1Char('\n')) ? fm.horizontalAdvance(m_text)
                                                             : int(std::ceil(staticText().size().width()));
        m_hint = QSize(width, fm.height());
    }
    return m_hint;
}

bool TTableTextCell::fitsOneLine(int width) const
{
    return sizeHint().width() <= width && !m_text.contains(QLatin1Char('\n'));
}

QSize TTableTextCell::minimumSize() const
{
    return {0, QFontMetrics(m_font).height()};
}

QSize TTableTextCell::maximumSize() const
{
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
}

int TTableTextCell::heightForWidth(int width) const
{
    for (int i = 0; i < 2; ++i)
        if (m_cachedWidth[i] == width)
            return m_cachedHeight[i];
    const QFontMetrics fm(m_font);
    int height = fm.height();
    // Most cells fit one line: their single-line width is known, skip the
    // wrapping layout.
    if (!fitsOneLine(width))
        height = std::max(WrappedText::height(m_text, m_font, m_textAlign, std::max(1, width)), height);
    // The slots are filled in turn: after widths 300 and 200, a third width replaces the entry for
    // 300.
    m_cachedWidth[m_nextSlot] = width;
    m_cachedHeight[m_nextSlot] = height;
    m_nextSlot = 1 - m_nextSlot;
    return height;
}
