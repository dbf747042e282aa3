#include "qo_widgets/widgets/table/t_table_text_cell.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

TTableTextCell::TTableTextCell(QString text, QFont font, QColor color, Qt::Alignment textAlign)
    : m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color)), m_textAlign(textAlign)
{
}

QTextOption TTableTextCell::wrapOption() const
{
    // Breaks at words, and inside a word only when it is wider than the cell (an e-mail
    // address, a long code): word wrap alone would cut such a word at the cell's edge.
    QTextOption option(m_textAlign | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int TTableTextCell::wrappedHeight(int width) const
{
    QTextLayout layout(m_text, m_font);
    layout.setTextOption(wrapOption());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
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
        height = std::max(wrappedHeight(std::max(1, width)), height);
    m_cachedWidth[m_nextSlot] = width;
    m_cachedHeight[m_nextSlot] = height;
    m_nextSlot = 1 - m_nextSlot;
    return height;
}
