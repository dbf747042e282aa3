/*
 * Wraps a widget in a fixed-width box with no margins, so the widget can use the full width. The
 * layout reparents it: deleting the box deletes the widget.
 */
#include "qo_widgets/extensions/widget_x.h"

#include <QHBoxLayout>
#include <QWidget>

namespace WidgetX {

QWidget *size(QWidget *widget, int width, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedWidth(width);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    return box;
}

} // namespace WidgetX
