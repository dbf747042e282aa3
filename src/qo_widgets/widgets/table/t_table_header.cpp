/*
 * Maps a column's alignment to a text alignment and builds the icon buttons of a row's actions.
 */
#include "qo_widgets/widgets/table/t_table_header.h"

namespace TTableHeaderX {

Qt::Alignment textAlign(std::optional<Qt::Alignment> alignment)
{
    if (!alignment)
        return Qt::AlignLeft;
    // Vertical flags are dropped first, so Qt::AlignCenter compares as AlignHCenter and falls
    // through to centre.
    const Qt::Alignment h = *alignment & Qt::AlignHorizontal_Mask;
    if (h == Qt::AlignLeft)
        return Qt::AlignLeft;
    if (h == Qt::AlignRight)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

QWidget *actionButtons(const QList<TButtonGroupItem> &items, QWidget *parent)
{
    auto *group = new TButtonGroup({.type = TButtonGroupType::icon, .items = items, .alignment = Qt::AlignRight},
                                   parent);
    const QList<TButton *> buttons = group->buttons();
    // An item without a tooltip is named by its icon.
    for (int i = 0; i < buttons.size() && i < items.size(); ++i)
        buttons[i]->setAccessibleName(items[i].tooltip.value_or(items[i].icon));
    return group;
}

} // namespace TTableHeaderX
