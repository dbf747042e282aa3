#pragma once

#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/list/t_list_infinite_footer.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The popup of a select: asks for the height its rows take, which the popup then holds
// between its minimum and the select's limit.
class TSelectPanel : public QWidget
{
public:
    using QWidget::QWidget;

    std::function<int()> contentHeight;

    QSize sizeHint() const override
    {
        const QSize hint = QWidget::sizeHint();
        return contentHeight ? QSize(hint.width(), contentHeight()) : hint;
    }
};

// The end of a select's list: the gap that lets the user scroll on to the next page only
// while there is one, so a list that shows every item has no blank to scroll into.
class TSelectListFooter : public TListInfiniteFooter
{
public:
    TSelectListFooter(TListControllerBase *controller, QWidget *parent)
        : TListInfiniteFooter(parent), m_controller(controller)
    {
    }

    QSize sizeHint() const override
    {
        const bool more = m_controller && (m_controller->paging().hasMoreItems || m_controller->isLoading());
        return more || mode() != Mode::gap ? TListInfiniteFooter::sizeHint() : QSize(0, 0);
    }

private:
    QPointer<TListControllerBase> m_controller;
};
