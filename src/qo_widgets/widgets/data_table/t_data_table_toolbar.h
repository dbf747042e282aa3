#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class TListControllerBase;
class TPagination;

// The footer of a paged table: "Items per page" with the page-size choice at the
// start, the paging text and the page buttons at the end; wrapped into centred rows
// when they do not fit one line. Takes no space while the list shows no rows.
class TDataTableToolbar : public QWidget
{
    Q_OBJECT

public:
    TDataTableToolbar(TListControllerBase *controller, int maxVisiblePages, QWidget *parent = nullptr);

    QComboBox *pageSizeBox() const { return m_pageSize; }
    QLabel *infoLabel() const { return m_info; }
    TPagination *pagination() const { return m_pagination; }

private:
    void sync();

    QPointer<TListControllerBase> m_controller;
    int m_maxVisiblePages;
    QWidget *m_body = nullptr;
    QComboBox *m_pageSize = nullptr;
    QLabel *m_info = nullptr;
    TPagination *m_pagination = nullptr;
};
