/*
 * Collects the widest natural width and the least squeezable priority per index across sections.
 * merge() only ever widens the cells and schedules a single flush(), which announces the growth;
 * widened() reads the result back.
 */
#include "qo_widgets/widgets/key_value_section/t_key_value_columns.h"

#include <QTimer>

#include <algorithm>

void TKeyValueColumns::merge(const QList<Cell> &cells)
{
    bool grew = false;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i >= m_cells.size()) {
            m_cells.append(cells[i]);
            grew = true;
            continue;
        }
        Cell &shared = m_cells[i];
        if (cells[i].natural > shared.natural) {
            shared.natural = cells[i].natural;
            grew = true;
        }
        // A smaller enum value means less squeezable, so fixed wins over prose.
        if (cells[i].priority < shared.priority) {
            shared.priority = cells[i].priority;
            grew = true;
        }
    }
    // Merged while a layout runs: the others lay out after it.
    if (grew && !m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &TKeyValueColumns::flush);
    }
}

void TKeyValueColumns::flush()
{
    if (!m_pending)
        return;
    // Cleared before the signal so that a merge made by a receiver can schedule another. A timer
    // still queued after a direct flush finds nothing pending.
    m_pending = false;
    emit changed();
}

TKeyValueColumns::Cell TKeyValueColumns::widened(int index, Cell own) const
{
    if (index < 0 || index >= m_cells.size())
        return own;
    const Cell &shared = m_cells[index];
    return {std::max(own.natural, shared.natural), std::min(own.priority, shared.priority)};
}
