#include "qo_widgets/widgets/table/t_table_row_header.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TTableRowHeader::TTableRowHeader(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("table_row_header"));
    auto *outer = new QVBoxLayout(this);
    const QMarginsF p = m_config.theme.padding;
    outer->setContentsMargins(int(p.left()), int(p.top()), int(p.right()), int(p.bottom()));
    auto *row = new QWidget(this);
    m_cells = new TTableCellsLayout(m_config.widths, row);
    if (m_config.selectable) {
        m_box = new QCheckBox(row);
        m_box->setTristate(true);
        m_box->setAccessibleName(QStringLiteral("Select all"));
        m_cells->addCell(m_box, {.minWidth = 50, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
        setTristate(m_config.tristate);
        connect(m_box, &QCheckBox::clicked, this, [this] {
            setTristate(m_config.tristate); // the controller decides
            if (m_config.onToggleAll)
                m_config.onToggleAll();
        });
    }
    const QFont font = ViewContextX::font(this, m_config.theme.textStyle);
    for (const Column &c : m_config.columns) {
        auto *label = new QLabel(c.title, row);
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, m_config.theme.textStyle.color);
        label->setPalette(pal);
        label->setAlignment(c.textAlign | Qt::AlignVCenter);
        // Narrower than its title after every column gave way: it wraps, never cut.
        label->setWordWrap(true);
        m_cells->addCell(label, c.cell);
    }
    outer->addWidget(row);
}

void TTableRowHeader::setTristate(std::optional<bool> value)
{
    m_config.tristate = value;
    if (!m_box)
        return;
    const QSignalBlocker block(m_box);
    m_box->setCheckState(!value ? Qt::PartiallyChecked : (*value ? Qt::Checked : Qt::Unchecked));
}
