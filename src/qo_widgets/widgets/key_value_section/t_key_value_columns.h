#pragma once

#include "qo_widgets/widgets/key_value_section/t_key_value_priority.h"

#include <QList>
#include <QObject>

// The grid columns that the sections of one list share, so that the cells of neighbouring
// cards line up: each pair takes the widest natural width and the least squeezable
// priority any section has shown at its index. Sections lay out again when it grows.
class TKeyValueColumns : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    struct Cell
    {
        double natural = 0;
        TKeyValuePriority priority = TKeyValuePriority::prose;
    };

    // Widens the shared cells by a section's own; `changed` follows, once, on a later turn.
    void merge(const QList<Cell> &cells);
    // `changed` now, when a merge widened the cells since the last one; called outside any
    // layout, by the list that built the sections together.
    void flush();
    // A section's own cell at `index` widened to the shared one.
    Cell widened(int index, Cell own) const;

signals:
    void changed();

private:
    QList<Cell> m_cells;
    bool m_pending = false;
};
