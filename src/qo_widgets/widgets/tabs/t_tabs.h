#pragma once

#include "qo_widgets/widgets/tabs/t_tab.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class TabRenderer;

// A row of tabs. Given a fixed width (`fillWidth`) the tabs spread over it;
// otherwise they keep their natural widths, 2 apart. A tab keeps its control
// across new configurations while its value stays in the list.
class TTabs : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QList<TTab> tabs;
        int value = 0;
        std::function<void(int)> onChanged;
        bool fillWidth = false;
    };

    explicit TTabs(Config config, QWidget *parent = nullptr);
    void setConfig(Config config);
    const Config &config() const { return m_config; }

    TabRenderer *tabWidget(int value) const { return m_tabWidgets.value(value); }

private:
    void syncTabs();
    void rebuildRow();

    Config m_config;
    QHash<int, TabRenderer *> m_tabWidgets;
    QWidget *m_row = nullptr;
    bool m_rowFills = false;
    QList<int> m_rowOrder;
};
