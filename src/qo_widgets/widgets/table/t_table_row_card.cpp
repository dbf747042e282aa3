/*
 * Builds a table row as a card around one cells row, where texts go in as painted layout items and
 * controls as widgets. The constructor sets the card's look, puts the selection box and then the
 * cells into the row, and hands the finished row to the card. Later looks reach the card through a
 * config and the texts through the row, with m_current deciding the outline in both setTheme and
 * setCurrent.
 */
#include "qo_widgets/widgets/table/t_table_row_card.h"

#include "qo_widgets/extensions/view_context_x.h"

#include "qo_widgets/widgets/table/t_table_text_cell.h"
#include "qo_widgets/widgets/table/t_table_text_shapes.h"

#include <QCheckBox>

namespace {

// A text with a line break is kept out of the shared shapes, which hold single lines; such a cell
// does its own measuring.
TTableTextCell *textCell(const TTableRowCard::Cell &c, const QFont &font, const TTableRowCard::Config &config)
{
    auto *text = new TTableTextCell(c.text, font, config.theme.textStyle.color, c.textAlign);
    if (config.shapes && !c.text.contains(QLatin1Char('\n')))
        text->setShape(config.shapes->shape(c.text, font));
    return text;
}

} // namespace

TTableRowCard::TTableRowCard(Config config, QWidget *parent) : TCard({}, nullptr, parent), m_index(config.index)
{
    TCard::setConfig(cardConfig(config.theme, config.selected, config.color));
    setObjectName(QStringLiteral("table_row_card"));
    m_row = new TTableCellsRow(config.widths, this);
    if (config.selectable) {
        m_box = new QCheckBox(m_row);
        m_box->setChecked(config.selected);
        m_box->setAccessibleName(QStringLiteral("Select row"));
        // Copied out because config ends with the constructor, while the click comes later.
        auto onSelect = config.onSelect;
        connect(m_box, &QCheckBox::clicked, this, [onSelect] {
            if (onSelect)
                onSelect();
        });
        m_row->addWidget(m_box, {.minWidth = 50, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    }
    const QFont font = ViewContextX::font(this, config.theme.textStyle);
    for (const Cell &c : config.cells) {
        if (c.widget)
            m_row->addWidget(c.widget, c.cell);
        else
            m_row->addText(textCell(c, font, config), c.cell);
    }
    setChild(m_row);
}

// An explicit colour wins over the theme's. Reading m_current here lets a theme switch keep the
// outline of the current row.
TCardConfig TTableRowCard::cardConfig(const TTableRowCardTheme &theme, bool selected,
                                      std::optional<QColor> color) const
{
    return {.margin = theme.margin,
            .elevation = theme.elevation,
            .borderRadius = theme.borderRadius,
            .color = color.value_or(theme.colorFor(selected)),
            .padding = theme.padding,
            .borderColor = m_current ? ViewContextX::colorScheme(this).primary.color() : QColor(Qt::transparent)};
}

void TTableRowCard::setTheme(const TTableRowCardTheme &theme, bool selected, std::optional<QColor> color)
{
    TCard::setConfig(cardConfig(theme, selected, color));
    m_row->setTextLook(ViewContextX::font(this, theme.textStyle), theme.textStyle.color);
}

void TTableRowCard::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    // Starts from the config in use, so only the border changes and a colour from the last
    // setTheme stays.
    TCardConfig c = config();
    c.borderColor = current ? ViewContextX::colorScheme(this).primary.color() : QColor(Qt::transparent);
    setConfig(c);
}
