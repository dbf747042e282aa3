#include "qo_widgets/helpers/wrapping_label.h"

#include "qo_widgets/helpers/wrapped_text.h"

#include <QPainter>

#include <algorithm>

WrappingLabel::WrappingLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Tells the layouts that the height depends on the width.
    setWordWrap(true);
}

int WrappingLabel::horizontalFrame() const
{
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

int WrappingLabel::verticalFrame() const
{
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

QSize WrappingLabel::sizeHint() const
{
    // The whole text on one line where there is room for it.
    const int w = fontMetrics().horizontalAdvance(text()) + horizontalFrame() + 1;
    return {w, heightForWidth(w)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // Never the width of the longest word: that word breaks instead.
    return {fontMetrics().horizontalAdvance(QLatin1Char('W')) + horizontalFrame(),
            fontMetrics().height() + verticalFrame()};
}

int WrappingLabel::heightForWidth(int width) const
{
    return WrappedText::height(text(), font(), alignment(), std::max(1, width - horizontalFrame()), this)
           + verticalFrame();
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(QRectF(r), text(), WrappedText::option(alignment()));
}
