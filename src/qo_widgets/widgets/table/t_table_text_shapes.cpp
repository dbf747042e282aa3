/*
 * Caches laid-out texts and line widths for one font at a time. Both lookups pass through use(),
 * which empties the maps when the font differs, as their keys hold the text alone.
 */
#include "qo_widgets/widgets/table/t_table_text_shapes.h"

#include <QFontMetrics>
#include <QTransform>

namespace {
// Texts of pages long gone are let go together, not one by one.
constexpr qsizetype keptTexts = 4096;
} // namespace

void TTableTextShapes::use(const QFont &font)
{
    // Checked before inserting, so a map can reach 4097 entries; the next call, even for a known
    // text, then clears both.
    if (font != m_font || m_shapes.size() > keptTexts || m_advances.size() > keptTexts) {
        m_font = font;
        m_shapes.clear();
        m_advances.clear();
    }
}

QStaticText TTableTextShapes::shape(const QString &text, const QFont &font)
{
    use(font);
    if (const auto it = m_shapes.constFind(text); it != m_shapes.constEnd())
        return *it;
    QStaticText shaped;
    shaped.setTextFormat(Qt::PlainText);
    shaped.setText(text);
    shaped.prepare(QTransform(), font);
    m_shapes.insert(text, shaped);
    return shaped;
}

int TTableTextShapes::advance(const QString &line, const QFont &font)
{
    use(font);
    if (const auto it = m_advances.constFind(line); it != m_advances.constEnd())
        return *it;
    const int w = QFontMetrics(font).horizontalAdvance(line);
    m_advances.insert(line, w);
    return w;
}
