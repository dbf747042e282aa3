/*
 * Resolves location texts to routes and keeps the results on a stack. The constructor flattens the
 * nested route definitions into one list of segment patterns, which match scans in order.
 * makeEntry alternates match and the configured redirect until the location settles, and the
 * constructor, go and push store what it returns. The flat list and the entries point into the
 * routes held by m_config, so those lists must not change while the router lives. The changed
 * signal is emitted after the stack has its new top, so a listener can read the new state
 * directly.
 */
#include "qo_widgets/helpers/router/t_router.h"

#include "qo_widgets/helpers/t_guarded_call.h"

#include <QPointer>

#include <algorithm>

namespace {
QPointer<TRouter> &installed()
{
    static QPointer<TRouter> router;
    return router;
}

QStringList segmentsOf(const QString &path)
{
    // Empty parts are dropped, so "/a//b/" gives a and b, and "/" gives an empty list.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The path of a location: without query and fragment, one leading "/", no trailing one.
QString pathOf(const QString &location)
{
    // Without a regular expression: the first one would load and compile the pattern
    // engine at start-up for this alone.
    const auto cut = std::find_if(location.cbegin(), location.cend(),
                                  [](QChar c) { return c == QLatin1Char('?') || c == QLatin1Char('#'); });
    // Without a "?" or "#" the search ends at cend and the whole text is kept; "/users/7?tab=2" is
    // cut to "/users/7".
    const QString path = location.first(cut - location.cbegin());
    return QLatin1Char('/') + segmentsOf(path).join(QLatin1Char('/'));
}
} // namespace

TRouter::TRouter(TRouterConfig config, QObject *parent) : QObject(parent), m_config(std::move(config))
{
    flatten(m_config.routes, {}, false);
    if (m_config.shell)
        flatten(m_config.shell->routes, {}, true);
    // The stack holds an entry from here on, even an error entry, which state() relies on when it
    // takes the last one.
    m_stack.append(makeEntry(m_config.initialLocation, {}));
}

TRouter::~TRouter()
{
    // Destroying a router that is not the installed one leaves the installed one in place.
    if (installed() == this)
        installed() = nullptr;
}

TRouter *TRouter::instance()
{
    return installed().data();
}

void TRouter::setInstance(TRouter *router)
{
    installed() = router;
}

void TRouter::flatten(const QList<TRoute> &routes, const QStringList &parent, bool inShell)
{
    for (const TRoute &route : routes) {
        const QStringList own = segmentsOf(route.path);
        // A leading "/" starts again from the root even in a nested route; otherwise "edit" below
        // "/users/:id" becomes users, :id, edit.
        const QStringList full = route.path.startsWith(QLatin1Char('/')) ? own : parent + own;
        m_flat.append({full, &route, inShell});
        flatten(route.routes, full, inShell);
    }
}

TRouterState TRouter::match(const QString &location, const QVariant &extra, const TRoute **route) const
{
    TRouterState state;
    state.uri = location;
    state.matchedLocation = pathOf(location);
    state.extra = extra;
    *route = nullptr;
    const QStringList wanted = segmentsOf(state.matchedLocation);
    for (const Flat &flat : m_flat) {
        // Equal counts keep at(i) in range below and mean that a parameter stands for exactly one
        // segment.
        if (flat.segments.size() != wanted.size())
            continue;
        // Made anew for each candidate, so a route that fails halfway leaves no parameters behind.
        QHash<QString, QString> parameters;
        bool same = true;
        for (qsizetype i = 0; i < wanted.size() && same; ++i) {
            const QString &pattern = flat.segments.at(i);
            // The pattern "/users/:id" against "/users/7" stores id = "7"; other segments must be
            // equal, case included.
            if (pattern.startsWith(QLatin1Char(':')))
                parameters.insert(pattern.mid(1), wanted.at(i));
            else
                same = pattern == wanted.at(i);
        }
        if (!same)
            continue;
        state.name = flat.route->name;
        state.pathParameters = parameters;
        state.inShell = flat.inShell;
        *route = flat.route;
        // The first match wins, so "/users/new" has to be listed before "/users/:id" to be
        // reached.
        return state;
    }
    state.error = QStringLiteral("Page not found: ") + location;
    return state;
}

TRouterState TRouter::resolve(const QString &location, const QVariant &extra) const
{
    return makeEntry(location, extra).state;
}

TRouter::Entry TRouter::makeEntry(const QString &location, const QVariant &extra) const
{
    Entry entry;
    // resolve uses up an id too, so ids on the stack may have gaps but do not repeat.
    entry.id = m_nextId++;
    QString current = location;
    QStringList seen{current};
    for (int redirects = 0;; ++redirects) {
        entry.state = match(current, extra, &entry.route);
        if (!m_config.redirect)
            break;
        std::optional<QString> next;
        const bool ran = tGuardedCall(QStringLiteral("the redirect of ") + current,
                                      [&] { next = m_config.redirect(entry.state); });
        if (!ran) {
            // The redirect guards the pages: without its answer none is shown.
            entry.route = nullptr;
            entry.state.name.clear();
            entry.state.inShell = false;
            entry.state.error = QStringLiteral("This page could not be shown: ") + current;
            break;
        }
        // Being sent to the location already reached counts as settled, so a redirect that answers
        // "/login" for every page stops there.
        if (!next || *next == current)
            break;
        // With a limit of 5, five redirects are followed and a sixth one ends in the error.
        if (redirects == m_config.redirectLimit) {
            entry.route = nullptr;
            entry.state.name.clear();
            entry.state.error = QStringLiteral("Too many redirects: ") + seen.join(QStringLiteral(" => "));
            break;
        }
        current = *next;
        seen.append(current);
    }
    return entry;
}

void TRouter::go(const QString &location, const QVariant &extra)
{
    m_stack = {makeEntry(location, extra)};
    emit changed();
}

void TRouter::push(const QString &location, const QVariant &extra)
{
    m_stack.append(makeEntry(location, extra));
    emit changed();
}

void TRouter::pop()
{
    if (!canPop())
        return;
    m_stack.removeLast();
    emit changed();
}

void TRouter::refresh()
{
    // go leaves a single entry with a new id, so pages below the current one are dropped too; the
    // uri is the one reached after earlier redirects.
    go(state().uri, state().extra);
}
