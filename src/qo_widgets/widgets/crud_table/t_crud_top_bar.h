#pragma once

#include "qo_widgets/widgets/tabs/t_tab.h"

#include <QWidget>

#include <functional>

class TButton;
class TButtonGroup;
class TDropdown;
class TTabs;
class TTextField;

// The bar above each tab's table: the add button and the screen's own controls on
// the left; the view switch, the export menu, the tabs and the search field on the
// right, each its own item of the row so that a narrow window wraps them one by one.
// It knows nothing of rows; the record table wires its callbacks.
class TCrudTopBar : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        bool canCreate = false;
        QString addButtonText;
        std::function<void()> onCreate;
        QList<std::function<QWidget *(QWidget *parent)>> topBarWidgets;
        int viewMode = 0;
        std::function<void(int)> onViewModeChanged;
        std::function<void()> onExportPdf;
        std::function<void()> onExportCsv;
        bool showTabs = false;
        QList<TTab> tabs;
        int currentTab = 0;
        std::function<void(int)> onTabChanged;
        QString searchPlaceholder;
        QString searchText;
        std::function<void(const QString &)> onSearchChanged;
    };

    explicit TCrudTopBar(Config config, QWidget *parent = nullptr);

    TButton *addButton() const { return m_add; }
    TButtonGroup *viewSwitch() const { return m_viewSwitch; }
    // "Export": opens the menu on hover, a tap on narrow windows, or Return, Space or
    // Down when focused.
    TDropdown *exportMenu() const { return m_export; }
    TButton *exportButton() const { return m_exportButton; }
    TTabs *tabs() const { return m_tabs; }
    TTextField *searchField() const { return m_search; }

    // The bar's control holding the keyboard, by what it stands for: the record table
    // builds a new bar after a tab or view switch, and the same control takes it there.
    struct FocusSpot
    {
        enum class Kind { none, tab, viewSwitch };
        Kind kind = Kind::none;
        int value = 0;
    };
    FocusSpot focusSpot() const;
    void takeFocus(const FocusSpot &spot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TButton *m_add = nullptr;
    TButtonGroup *m_viewSwitch = nullptr;
    TButton *m_exportButton = nullptr;
    TDropdown *m_export = nullptr;
    TTabs *m_tabs = nullptr;
    TTextField *m_search = nullptr;
};
