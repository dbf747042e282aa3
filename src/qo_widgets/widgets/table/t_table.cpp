/*
 * Builds a word-wrapping label whose text the mouse can select, carrying its font and colour
 * itself.
 */
#include "qo_widgets/widgets/table/t_table.h"

#include "qo_widgets/extensions/view_context_x.h"

namespace TTableX {

QLabel *textCell(const QString &text, Qt::Alignment textAlign, const TTextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Left to detect the format, QLabel would render a value like "<b>x</b>" as a bold x and lose
    // the tags.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(textAlign | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setFont(ViewContextX::font(parent, style));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, style.color);
    label->setPalette(pal);
    return label;
}

} // namespace TTableX
