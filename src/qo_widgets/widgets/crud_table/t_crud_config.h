#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/widgets/crud_table/t_crud_predicate.h"
#include "qo_widgets/widgets/list/t_list_controller.h"
#include "qo_widgets/widgets/table/t_table_header.h"
#include "qo_widgets/widgets/tabs/t_tab.h"

#include <QCoroTask>

#include <functional>
#include <optional>

// Where the record table shows its forms; every screen uses the dialog.
enum class TCrudFormPosition { dialog };

// An extra row button of the active tab.
template<typename T>
struct TCrudCustomAction
{
    QString label; // tooltip and accessible name
    QString icon;
    std::optional<TSwatch> color;
    std::function<QCoro::Task<>(const T &row)> onPressed;
    TCrudPredicate<T> permission; // when set the button shows only while it answers true
};

// The columns and list of one extra tab (content index 2 and up).
template<typename T, typename K>
struct TCrudTableContent
{
    QList<TTableHeader<T, K>> headers;
    TListController<T, K> *controller = nullptr; // owned by the screen
};

// The settings of a record table.
template<typename T, typename K>
struct TCrudConfig
{
    TCrudPredicate<T> canView; // carried, never consulted
    TCrudPredicate<T> canEdit;
    QString addButtonText = QStringLiteral("Add New");
    std::optional<QList<TTab>> tabs; // none: "Active" (0) and "Archive" (1)
    QList<TCrudTableContent<T, K>> contents;
    QString searchPlaceholder = QStringLiteral("Search...");
    int archiveItemsPerPage = 0;
    QList<int> itemsPerPageOptions{5, 10, 15, 25, 50};
    QList<TCrudCustomAction<T>> customActions;
    double actionButtonWidth = 50;
    // The Archive action removes the record for good (a list without an archive): its
    // button says "Delete" and asks with the delete confirmation.
    bool archiveDeletes = false;
    // Controls after the add button; a builder, as every tab's top bar makes its own.
    QList<std::function<QWidget *(QWidget *parent)>> topBarWidgets;
    std::function<void(int)> onTabChanged;
};
