#pragma once

#include "qo_widgets/helpers/router/t_router_state.h"
#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

#include <QScrollArea>

// The trail of the current location: an optional home crumb, then one crumb per path
// segment, each but the last a link to its own path.
class TBreadcrumbs : public QScrollArea
{
    Q_OBJECT
public:
    struct Config
    {
        QList<TSidebarItem> items; // the resolved menu, searched for labels
        bool showHome = false;
        QString homeLabel = QStringLiteral("Home");
        QString homeRoute = QStringLiteral("/");
    };

    struct Crumb
    {
        QString label;
        QString route;
        bool last = false;
    };

    explicit TBreadcrumbs(const Config &config, QWidget *parent = nullptr);

    void setConfig(const Config &config);
    QList<Crumb> shownCrumbs() const { return m_crumbs; }

    // The crumbs of a router state; a "labels" map in its extra data names segments.
    static QList<Crumb> crumbs(const Config &config, const TRouterState &state);
    static std::optional<TSidebarItem> findItemByRoute(const QList<TSidebarItem> &items, const QString &route);

private:
    void rebuild();
    void restyle();

    Config m_config;
    QList<Crumb> m_crumbs;
};
