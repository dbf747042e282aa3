#pragma once

#include "qo_widgets/configs/theme/t_table_theme.h"
#include "qo_widgets/widgets/table/t_table_cells_layout.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;

// The column titles above the rows of a table, with a select-all box first when
// the list selects.
class TTableRowHeader : public QWidget
{
    Q_OBJECT

public:
    struct Column
    {
        QString title;
        TTableCellsLayout::Cell cell;
        Qt::Alignment textAlign = Qt::AlignLeft;
    };
    struct Config
    {
        QList<Column> columns;
        QList<TTableColumnWidth> widths; // the marker column first when selectable
        TTableRowHeaderTheme theme;
        bool selectable = false;
        std::optional<bool> tristate = false; // no value: some rows selected
        std::function<void()> onToggleAll;
    };

    explicit TTableRowHeader(Config config, QWidget *parent = nullptr);

    void setTristate(std::optional<bool> value);
    // Another look (a theme switch), taken by the titles in place.
    void setTheme(const TTableRowHeaderTheme &theme);
    QCheckBox *selectAllBox() const { return m_box; }
    TTableCellsLayout *cells() const { return m_cells; }

private:
    Config m_config;
    TTableCellsLayout *m_cells = nullptr;
    QCheckBox *m_box = nullptr;
    QList<QLabel *> m_titles;
};
