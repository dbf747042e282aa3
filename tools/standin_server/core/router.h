#pragma once

#include "core/api_request.h"
#include "core/http_reply.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

using RouteHandler = std::function<HttpReply(ApiRequest &)>;

struct RouteOptions
{
    // Sign-in and the token-based password reset are the only routes open without a token.
    bool requiresToken = true;
    // A permission claim the caller's role must hold; empty for none.
    QString claim;
    // The route reads a JSON object body.
    bool readsBody = false;
    // The handler only reads the database, so it may run on a reader thread beside the writes.
    bool readsOnly = false;

    // The options of a route that only reads.
    static RouteOptions reading(QString claim = {}, bool readsBody = false)
    {
        RouteOptions options;
        options.claim = std::move(claim);
        options.readsBody = readsBody;
        options.readsOnly = true;
        return options;
    }
};

struct Route
{
    QString method;
    QStringList segments; // literal text, or "{name}" for a capture
    RouteHandler handler;
    RouteOptions options;
};

// Matches a method and a decoded path to a route. Literal segments compare without regard to
// case, as the service's own routing does; a capture takes one whole segment, even an empty one.
class Router
{
public:
    enum class Outcome { Matched, NoPath, WrongMethod };

    struct Match
    {
        Outcome outcome = Outcome::NoPath;
        const Route *route = nullptr;
        QHash<QString, QString> params;
    };

    void add(const QString &method, const QString &pattern, RouteHandler handler, RouteOptions options = {});
    Match match(const QString &method, const QStringList &segments) const;

    static QStringList splitPath(const QByteArray &encodedPath);

private:
    std::vector<Route> m_routes;
};
