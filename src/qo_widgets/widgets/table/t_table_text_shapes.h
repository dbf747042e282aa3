#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

// The texts of a table's cells, measured and laid out in one font. A new page mostly shows
// the names, codes and dates of the last one again: each is shaped once, and its cells share
// the result.
class TTableTextShapes
{
public:
    // `text` laid out on one line in `font`, ready to paint.
    QStaticText shape(const QString &text, const QFont &font);
    // QFontMetrics::horizontalAdvance of one line.
    int advance(const QString &line, const QFont &font);

private:
    void use(const QFont &font);

    QFont m_font;
    QHash<QString, QStaticText> m_shapes;
    QHash<QString, int> m_advances;
};
