/*
 * Hosts one row's button group and replaces the whole group when its items may have changed. The
 * constructor, setItems and a rowChanged for the same key all lead to rebuild, which calls the
 * item supplier again.
 */
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"

#include "qo_widgets/widgets/crud_table/t_crud_permission_cache.h"
#include "qo_widgets/widgets/table/t_table_header.h"

#include <QHBoxLayout>

TCrudRowActions::TCrudRowActions(TCrudPermissionCache *cache, QString row,
                                 std::function<QList<TButtonGroupItem>()> items, QWidget *parent)
    : QWidget(parent), m_cache(cache), m_row(std::move(row)), m_items(std::move(items))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    // Connected after the first rebuild: a check answering at once in there has its answer in
    // those items already, so no second build is needed.
    if (m_cache)
        connect(m_cache, &TCrudPermissionCache::rowChanged, this, [this](const QString &row) {
            if (row == m_row)
                rebuild();
        });
}

QList<TButton *> TCrudRowActions::buttons() const
{
    return m_group ? m_group->findChildren<TButton *>() : QList<TButton *>();
}

void TCrudRowActions::setItems(std::function<QList<TButtonGroupItem>()> items)
{
    m_items = std::move(items);
    rebuild();
}

void TCrudRowActions::rebuild()
{
    if (m_group) {
        m_group->hide();
        m_group->deleteLater(); // a press may be running in it
    }
    m_group = TTableHeaderX::actionButtons(m_items(), this);
    layout()->addWidget(m_group);
    updateGeometry();
}
