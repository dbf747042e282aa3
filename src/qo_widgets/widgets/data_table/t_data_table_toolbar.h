#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
template<typename T, typename V, typename K>
class TSelect;
template<typename T, typename V, typename K>
struct TSelectConfig;
class TListControllerBase;
class TPagination;

// The footer of a paged table: "Items per page" with the page-size choice at the
// start, the paging text and the page buttons at the end; wrapped into centred rows
// when they do not fit one line. Takes no space while the list shows no rows.
class TDataTableToolbar : public QWidget
{
    Q_OBJECT

public:
    using PageSizeSelect = TSelect<int, int, int>;

    TDataTableToolbar(TListControllerBase *controller, int maxVisiblePages, QWidget *parent = nullptr);

    PageSizeSelect *pageSizeBox() const { return m_pageSize; }
    QLabel *infoLabel() const { return m_info; }
    TPagination *pagination() const { return m_pagination; }

private:
    void sync();

    QPointer<TListControllerBase> m_controller;
    int m_maxVisiblePages;
    QWidget *m_body = nullptr;
    TSelectConfig<int, int, int> pageSizeConfig(const QList<int> &options, int current) const;

    QLabel *m_sizeText = nullptr;
    PageSizeSelect *m_pageSize = nullptr;
    QList<int> m_shownOptions;
    int m_shownSize = -1;
    QLabel *m_info = nullptr;
    TPagination *m_pagination = nullptr;
};
