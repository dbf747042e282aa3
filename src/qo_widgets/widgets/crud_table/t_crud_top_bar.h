#pragma once

#include "qo_widgets/widgets/tabs/t_tab.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class TButton;
class TButtonGroup;
class TTabs;

// The bar above each tab's table: the add button and the screen's own controls on
// the left; the view switch, the export choices, the tabs and the search field on
// the right. It knows nothing of rows; the record table wires its callbacks.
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
    TButton *exportPdfButton() const { return m_pdf; }
    TButton *exportCsvButton() const { return m_csv; }
    TTabs *tabs() const { return m_tabs; }
    QLineEdit *searchField() const { return m_search; }

private:
    TButton *m_add = nullptr;
    TButtonGroup *m_viewSwitch = nullptr;
    TButton *m_pdf = nullptr;
    TButton *m_csv = nullptr;
    TTabs *m_tabs = nullptr;
    QLineEdit *m_search = nullptr;
};
