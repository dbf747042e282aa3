/*
 * Shows one table row as a card with a column of key and value pairs, led by a check box when the
 * row is selectable. The constructor builds the content once; later theme and current-row changes
 * copy the card's config, alter it and set it again. The current row is marked by a border in the
 * primary colour.
 */
#include "qo_widgets/widgets/table/t_table_mobile_card.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/key_value_section/t_key_value_section.h"

#include <QCheckBox>
#include <QVBoxLayout>

TTableMobileCard::TTableMobileCard(Config config, QWidget *parent)
    : TCard({.margin = config.theme.margin,
             .elevation = config.theme.elevation,
             .borderRadius = config.theme.borderRadius,
             .color = config.color.value_or(config.theme.colorFor(config.selected))},
            nullptr, parent),
      m_index(config.index)
{
    setObjectName(QStringLiteral("table_mobile_card"));
    auto *body = new QWidget(this);
    m_column = new QVBoxLayout(body);
    const QMarginsF p = config.theme.padding;
    m_column->setContentsMargins(int(p.left()), int(p.top()), int(p.right()), int(p.bottom()));
    QList<TKeyValue> pairs;
    if (config.selectable) {
        m_box = new QCheckBox(body);
        m_box->setChecked(config.selected);
        m_box->setAccessibleName(QStringLiteral("Select row"));
        // The callback is copied because the lambda outlives the constructor's config. clicked
        // does not fire on setChecked, so setting the box from code does not call it.
        auto onSelect = config.onSelect;
        connect(m_box, &QCheckBox::clicked, this, [onSelect] {
            if (onSelect)
                onSelect();
        });
        pairs.append({.label = QString(), .widget = m_box, .alignment = Qt::AlignTop | Qt::AlignLeft});
    }
    pairs.append(config.pairs);
    std::optional<int> sectionWidth;
    if (config.width) {
        const QMargins card = layout() ? layout()->contentsMargins() : QMargins();
        const QMargins column = m_column->contentsMargins();
        // The section gets what the card's and column's margins leave: 320 with 8 and 12 on each
        // side gives 320 - 16 - 24 = 280.
        sectionWidth = *config.width - card.left() - card.right() - column.left() - column.right();
    }
    m_section = new TKeyValueSection(pairs, body, std::nullopt, sectionWidth);
    m_column->addWidget(m_section);
    setChild(body);
}

void TTableMobileCard::setTheme(const TTableMobileCardTheme &theme, bool selected, std::optional<QColor> color)
{
    TCardConfig c = config();
    c.margin = theme.margin;
    c.elevation = theme.elevation;
    c.borderRadius = theme.borderRadius;
    c.color = color.value_or(theme.colorFor(selected));
    // The colour is read again here, so a current card's border follows a changed colour scheme.
    if (m_current)
        c.borderColor = ViewContextX::colorScheme(this).primary.color();
    setConfig(c);
    const QMarginsF p = theme.padding;
    m_column->setContentsMargins(int(p.left()), int(p.top()), int(p.right()), int(p.bottom()));
}

void TTableMobileCard::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    TCardConfig c = config();
    // An unset colour clears the one left from when the card was current.
    c.borderColor = current ? ViewContextX::colorScheme(this).primary.color() : std::optional<QColor>();
    setConfig(c);
}
