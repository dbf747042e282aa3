#include "qo_widgets/widgets/table/t_table_row_card.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QCheckBox>

TTableRowCard::TTableRowCard(Config config, QWidget *parent)
    : TCard({.margin = config.theme.margin,
             .elevation = config.theme.elevation,
             .borderRadius = config.theme.borderRadius,
             .color = config.color.value_or(config.theme.colorFor(config.selected)),
             .padding = config.theme.padding,
             .borderColor = QColor(Qt::transparent)},
            nullptr, parent),
      m_index(config.index)
{
    setObjectName(QStringLiteral("table_row_card"));
    auto *row = new QWidget(this);
    m_cells = new TTableCellsLayout(config.widths, row);
    if (config.selectable) {
        m_box = new QCheckBox(row);
        m_box->setChecked(config.selected);
        m_box->setAccessibleName(QStringLiteral("Select row"));
        auto onSelect = config.onSelect;
        connect(m_box, &QCheckBox::clicked, this, [onSelect] {
            if (onSelect)
                onSelect();
        });
        m_cells->addCell(m_box, {.minWidth = 50, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    }
    for (const Cell &c : config.cells)
        m_cells->addCell(c.widget, c.cell);
    setChild(row);
}

void TTableRowCard::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    TCardConfig c = config();
    c.borderColor = current ? ViewContextX::colorScheme(this).primary.color() : QColor(Qt::transparent);
    setConfig(c);
}
