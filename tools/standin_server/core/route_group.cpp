/*
 * Joins the base to each entry's path and registers it with the shared claim, leaving
 * requiresToken at its default so these routes need a token.
 */
#include "core/route_group.h"

void RouteGroup::add(Router &router, const QString &base, const QString &claim,
                     std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries) {
        RouteOptions options;
        options.claim = claim;
        options.readsBody = entry.method == QLatin1String("POST") || entry.method == QLatin1String("PUT");
        options.readsOnly = entry.readsOnly;
        router.add(entry.method, base + entry.path, entry.handler, options);
    }
}
