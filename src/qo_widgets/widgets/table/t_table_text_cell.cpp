#include "qo_widgets/widgets/table/t_table_text_cell.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <climits>

TTableTextCell::TTableTextCell(QString text, QFont font, QColor color, Qt::Alignment textAlign)
    : m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color)), m_textAlign(textAlign)
{
}

int TTableTextCell::textFlags() const
{
    return int(m_textAlign | Qt::AlignVCenter) | Qt::TextWordWrap;
}

QSize TTableTextCell::sizeHint() const
{
    if (!m_hint.isValid()) {
        const QFontMetrics fm(m_font);
        m_hint = QSize(fm.horizontalAdvance(m_text), fm.height());
    }
    return m_hint;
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
    if (sizeHint().width() > width || m_text.contains(QLatin1Char('\n'))) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 2), textFlags(), m_text);
        height = std::max(r.height(), height);
    }
    m_cachedWidth[m_nextSlot] = width;
    m_cachedHeight[m_nextSlot] = height;
    m_nextSlot = 1 - m_nextSlot;
    return height;
}
