#pragma once

#include "qo_widgets/configs/theme/t_table_theme.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/table/t_table_cells_layout.h"

#include <functional>
#include <optional>

class QCheckBox;

// One row of the table view: a card holding the row's cells in the shared column
// widths, with its selection box first when the list selects.
class TTableRowCard : public TCard
{
    Q_OBJECT

public:
    struct Cell
    {
        QWidget *widget = nullptr; // taken over
        TTableCellsLayout::Cell cell;
    };
    struct Config
    {
        int index = 0;
        QList<Cell> cells;
        QList<TTableColumnWidth> widths;
        TTableRowCardTheme theme;
        bool selectable = false;
        bool selected = false;
        std::function<void()> onSelect;
        std::optional<QColor> color;
    };

    explicit TTableRowCard(Config config, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QCheckBox *selectBox() const { return m_box; }
    TTableCellsLayout *cells() const { return m_cells; }
    // The keyboard's current row: outlined in the primary colour.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

private:
    int m_index = 0;
    TTableCellsLayout *m_cells = nullptr;
    QCheckBox *m_box = nullptr;
    bool m_current = false;
};
