#include "qo_widgets/helpers/wrapped_text.h"

#include <QTextLayout>

#include <cmath>

QTextOption WrappedText::option(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int WrappedText::height(const QString &text, const QFont &font, Qt::Alignment alignment, int width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(option(alignment));
    qreal total = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        total += line.height();
    }
    layout.endLayout();
    return int(std::ceil(total));
}
