#pragma once

#include "qo_widgets/configs/theme/t_list_card_theme.h"
#include "qo_widgets/widgets/list/t_list_base.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/list/t_list_controller.h"
#include "qo_widgets/widgets/list/t_list_rows.h"

#include <QPointer>

#include <functional>
#include <optional>

template<typename T, typename K>
struct TListOptions
{
    // Builds the control of a row; empty: a TListCard titled by `itemTitle`.
    std::function<QWidget *(const TListItem<T, K> &row, int index, QWidget *parent)> itemBuilder;
    // Brings a control itemBuilder made up to date for new data of its row (see
    // TListRows::updateRow); empty: a changed row is built anew.
    std::function<bool(QWidget *widget, const TListItem<T, K> &row, int index)> itemUpdater;
    std::function<QWidget *(QWidget *parent)> beforeItemsBuilder;
    std::function<QString(const T &)> itemTitle;
    std::function<void(const TListItem<T, K> &row)> onTap;
    std::optional<TListCardTheme> cardTheme;
    // After the rows of one layout pass were built (see TListRows::rowsBuilt).
    std::function<void()> rowsBuilt;
};

// The rows of a list controller as a scrolling list or grid.
template<typename T, typename K>
class TList : public TListBase, private TListRows
{
public:
    using Controller = TListController<T, K>;
    using Options = TListOptions<T, K>;

    TList(Controller *controller, TListTheme theme, Options options = {}, QWidget *parent = nullptr)
        : TListBase(controller, std::move(theme), parent), m_typed(controller), m_options(std::move(options))
    {
        if (!m_options.itemTitle)
            m_options.itemTitle = &tListItemText<T>;
        start(this, m_options.beforeItemsBuilder);
    }

    Controller *typedController() const { return m_typed.data(); }

    // Shows another controller; the old one is left as it is (never disposed here).
    void setController(Controller *controller)
    {
        if (controller == m_typed)
            return;
        m_typed = controller;
        bindController(controller);
    }

private:
    int rowCount() const override { return m_typed ? int(m_typed->state().displayItems.size()) : 0; }
    QString rowKey(int index) const override
    {
        return tListKeyText(m_typed->state().displayItems.at(index).key());
    }
    Stamp rowStamp(int index) const override
    {
        const auto &row = m_typed->state().displayItems.at(index);
        return {row.sharedData().get(), row.isSelected(), row.isExpanded()};
    }
    QWidget *buildRow(int index, QWidget *parent) override
    {
        const TListItem<T, K> row = m_typed->state().displayItems.at(index);
        if (m_options.itemBuilder)
            return m_options.itemBuilder(row, index, parent);
        auto onTap = m_options.onTap;
        return new TListCard({.title = m_options.itemTitle(row.data()),
                              .isSelected = row.isSelected(),
                              .isMultiSelect = m_typed->selectionMode() == TSelectionMode::multiple,
                              .level = row.level(),
                              .onTap =
                                  [onTap, row] {
                                      if (onTap)
                                          onTap(row);
                                  },
                              .theme = m_options.cardTheme},
                             parent);
    }

    bool updateRow(QWidget *widget, int index) override
    {
        return m_options.itemUpdater
               && m_options.itemUpdater(widget, m_typed->state().displayItems.at(index), index);
    }

    void rowsBuilt() override
    {
        if (m_options.rowsBuilt)
            m_options.rowsBuilt();
    }

    QPointer<Controller> m_typed; // the controller may go before the list
    Options m_options;
};
