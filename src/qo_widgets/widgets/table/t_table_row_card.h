#pragma once

#include "qo_widgets/configs/theme/t_table_theme.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"

#include <functional>
#include <optional>

class QCheckBox;
class TTableTextShapes;

// One row of the table view: a card holding the row's cells in the shared column
// widths, with its selection box first when the list selects.
class TTableRowCard : public TCard
{
    Q_OBJECT

public:
    // A control (taken over) or, without one, a text painted in the theme's text style.
    struct Cell
    {
        QWidget *widget = nullptr;
        TTableCellsLayout::Cell cell;
        QString text;
        Qt::Alignment textAlign = Qt::AlignLeft;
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
        // Shapes the texts; the table's own, shared by its rows (only read while building).
        TTableTextShapes *shapes = nullptr;
    };

    explicit TTableRowCard(Config config, QWidget *parent = nullptr);

    int index() const { return m_index; }
    QCheckBox *selectBox() const { return m_box; }
    TTableCellsLayout *cells() const { return m_row->cells(); }
    TTableCellsRow *cellsRow() const { return m_row; }
    // Another look for the same row (a theme switch): the card and its texts take it in place.
    void setTheme(const TTableRowCardTheme &theme, bool selected, std::optional<QColor> color);
    // The keyboard's current row: outlined in the primary colour.
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }

private:
    TCardConfig cardConfig(const TTableRowCardTheme &theme, bool selected, std::optional<QColor> color) const;

    int m_index = 0;
    TTableCellsRow *m_row = nullptr;
    QCheckBox *m_box = nullptr;
    bool m_current = false;
};
