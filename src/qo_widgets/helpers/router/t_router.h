#pragma once

#include "qo_widgets/helpers/router/t_route.h"
#include "qo_widgets/helpers/router/t_router_state.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

struct TRouterConfig
{
    QString initialLocation = QStringLiteral("/");
    QList<TRoute> routes; // outside the shell
    std::optional<TShellRoute> shell; // its routes are tried after the plain ones
    // Runs before every navigation; a location to go to instead, or nothing.
    std::function<std::optional<QString>(const TRouterState &)> redirect;
    int redirectLimit = 5;
};

// The program's navigation: a stack of matched locations. go replaces the whole stack,
// push adds one page above the current one, pop returns to the page below.
class TRouter : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        quint64 id = 0; // unique per navigation, so views can keep one page per entry
        TRouterState state;
        const TRoute *route = nullptr;
    };

    explicit TRouter(TRouterConfig config, QObject *parent = nullptr);
    ~TRouter() override;

    void go(const QString &location, const QVariant &extra = {});
    void push(const QString &location, const QVariant &extra = {});
    bool canPop() const { return m_stack.size() > 1; }
    void pop();
    // Runs the redirect again on the current location (after a sign-in or sign-out).
    void refresh();

    const TRouterState &state() const { return m_stack.last().state; }
    const QList<Entry> &stack() const { return m_stack; }
    const TRouterConfig &config() const { return m_config; }

    // The state a location leads to, redirects applied; nothing changes.
    TRouterState resolve(const QString &location, const QVariant &extra = {}) const;

    // The router the toolkit's navigation controls use; set by the program.
    static TRouter *instance();
    static void setInstance(TRouter *router);

signals:
    void changed();

private:
    struct Flat
    {
        QStringList segments;
        const TRoute *route;
        bool inShell;
    };
    void flatten(const QList<TRoute> &routes, const QStringList &parent, bool inShell);
    TRouterState match(const QString &location, const QVariant &extra, const TRoute **route) const;
    Entry makeEntry(const QString &location, const QVariant &extra) const;

    TRouterConfig m_config;
    QList<Flat> m_flat;
    QList<Entry> m_stack;
    mutable quint64 m_nextId = 1;
};
