/*
 * Lays out the column titles and an optional select-all box in the given column widths. The box
 * only mirrors m_config.tristate: a click restores the stored state and calls onToggleAll, and the
 * owner answers through setTristate. Titles are kept in m_titles so that a theme can be applied to
 * them again.
 */
#include "qo_widgets/widgets/table/t_table_row_header.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TTableRowHeader::TTableRowHeader(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("table_row_header"));
    new QVBoxLayout(this);
    auto *row = new QWidget(this);
    m_cells = new TTableCellsLayout(m_config.widths, row);
    if (m_config.selectable) {
        m_box = new QCheckBox(row);
        m_box->setTristate(true);
        m_box->setAccessibleName(QStringLiteral("Select all"));
        m_cells->addCell(m_box, {.minWidth = 50, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
        setTristate(m_config.tristate);
        connect(m_box, &QCheckBox::clicked, this, [this] {
            // Qt has already advanced the box by the time clicked arrives. Restoring it before the
            // callback lets a setTristate made inside onToggleAll have the last word.
            setTristate(m_config.tristate); // the controller decides
            if (m_config.onToggleAll)
                m_config.onToggleAll();
        });
    }
    for (const Column &c : m_config.columns) {
        auto *label = new QLabel(c.title, row);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(c.textAlign | Qt::AlignVCenter);
        // Narrower than its title after every column gave way: it wraps, never cut.
        label->setWordWrap(true);
        m_cells->addCell(label, c.cell);
        m_titles.append(label);
    }
    layout()->addWidget(row);
    // Comes after the loop, since it styles the labels collected in m_titles.
    setTheme(m_config.theme);
}

void TTableRowHeader::setTheme(const TTableRowHeaderTheme &theme)
{
    m_config.theme = theme;
    const QMarginsF p = theme.padding;
    layout()->setContentsMargins(int(p.left()), int(p.top()), int(p.right()), int(p.bottom()));
    const QFont font = ViewContextX::font(this, theme.textStyle);
    for (QLabel *label : std::as_const(m_titles)) {
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, theme.textStyle.color);
        label->setPalette(pal);
    }
}

void TTableRowHeader::setTristate(std::optional<bool> value)
{
    // Stored even without a box, so the config stays current.
    m_config.tristate = value;
    if (!m_box)
        return;
    // Showing the stored state must not look like a change to whoever listens to the box.
    const QSignalBlocker block(m_box);
    m_box->setCheckState(!value ? Qt::PartiallyChecked : (*value ? Qt::Checked : Qt::Unchecked));
}
