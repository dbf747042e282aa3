#pragma once

#include "qo_widgets/widgets/data_table/t_data_table_layout.h"
#include "qo_widgets/widgets/data_table/t_data_table_toolbar.h"
#include "qo_widgets/widgets/table/t_table.h"

#include <QVBoxLayout>

// The paged table of every record screen's tab: from the space it is given it
// decides whether the list pages or scrolls endlessly and whether header and footer
// stay in view, adds the page-size choice, paging text and page buttons below the
// rows, and shows them as a table or as cards.
template<typename T, typename K>
class TDataTable : public QWidget
{
public:
    using Header = TTableHeader<T, K>;
    using Controller = TListController<T, K>;
    using Options = TTableOptions<T, K>;

    struct Config
    {
        QList<Header> headers;
        TTableTheme theme;
        Controller *controller = nullptr; // never disposed here
        int maxVisiblePages = 7;
        QList<int> itemsPerPageOptions{5, 10, 15, 25, 50};
        Options options;
    };

    explicit TDataTable(Config config, QWidget *parent = nullptr) : QWidget(parent), m_config(std::move(config))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    TTable<T, K> *table() const { return m_table; }
    const TDataTableLayout::Decision &decision() const { return m_decision; }
    TDataTableToolbar *toolbar() const
    {
        return m_table ? m_table->template findChild<TDataTableToolbar *>() : nullptr;
    }

    QSize sizeHint() const override { return {800, 600}; }

    // A new look: the table is built again with it.
    void setTheme(TTableTheme theme)
    {
        m_config.theme = std::move(theme);
        if (m_table)
            m_table->setTheme(tableTheme());
    }
    // Another look of the same shape (a theme switch): the table takes it in place.
    void restyle(TTableTheme theme)
    {
        m_config.theme = std::move(theme);
        if (m_table)
            m_table->restyle(tableTheme());
    }
    const TTableTheme &theme() const { return m_config.theme; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const TDataTableLayout::Decision d = TDataTableLayout::decide(
            m_config.theme.infiniteScroll, m_config.theme.headerSticky, m_config.theme.footerSticky,
            double(width()), double(height()));
        if (!m_table || !(d == m_decision)) {
            m_decision = d;
            apply();
        }
    }

private:
    TTableTheme tableTheme() const
    {
        TTableTheme theme = m_config.theme;
        theme.infiniteScroll = m_decision.infiniteScroll;
        theme.headerSticky = m_decision.headerSticky;
        theme.footerSticky = m_decision.footerSticky;
        const auto ownFooter = m_config.theme.listTheme.footerBuilder;
        const bool paged = !m_decision.infiniteScroll;
        QPointer<Controller> controller = m_config.controller;
        const int maxPages = m_config.maxVisiblePages;
        theme.listTheme.footerBuilder = [ownFooter, paged, controller, maxPages](QWidget *parent) -> QWidget * {
            auto *column = new QWidget(parent);
            auto *box = new QVBoxLayout(column);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(0);
            if (paged)
                box->addWidget(new TDataTableToolbar(controller, maxPages, column));
            if (ownFooter)
                if (QWidget *own = ownFooter(column))
                    box->addWidget(own);
            return column;
        };
        return theme;
    }

    void apply()
    {
        if (!m_table) {
            m_table = new TTable<T, K>(m_config.headers, tableTheme(), m_config.controller, m_config.options,
                                       this);
            layout()->addWidget(m_table);
            // Tab goes straight to the rows' own controls; the table's arrow keys follow a
            // click on it.
            m_table->setFocusPolicy(Qt::ClickFocus);
            setFocusProxy(m_table);
            m_table->show();
        } else {
            m_table->setTheme(tableTheme());
        }
    }

    Config m_config;
    TTable<T, K> *m_table = nullptr;
    TDataTableLayout::Decision m_decision;
};
