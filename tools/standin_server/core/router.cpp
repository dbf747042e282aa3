/*
 * Keeps routes as lists of segments and finds the best one by scanning them all. splitPath()
 * prepares the request path, literalScore() rates each route against it, and match() keeps the
 * highest score for the method. It also notes whether the path fits under another method, to tell
 * a wrong method from an unknown path.
 */
#include "core/router.h"

#include <QUrl>

namespace {

bool isCapture(const QString &segment)
{
    return segment.startsWith(QLatin1Char('{')) && segment.endsWith(QLatin1Char('}'));
}

// Counts the literal segments a route matched with, or -1 when it does not match.
int literalScore(const Route &route, const QStringList &segments, QHash<QString, QString> *params)
{
    if (route.segments.size() != segments.size())
        return -1;
    int literals = 0;
    QHash<QString, QString> captured;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &pattern = route.segments.at(i);
        if (isCapture(pattern)) {
            captured.insert(pattern.mid(1, pattern.size() - 2), segments.at(i));
        } else if (pattern.compare(segments.at(i), Qt::CaseInsensitive) == 0) {
            ++literals;
        } else {
            return -1;
        }
    }
    if (params)
        *params = captured;
    return literals;
}

} // namespace

void Router::add(const QString &method, const QString &pattern, RouteHandler handler, RouteOptions options)
{
    Route route;
    route.method = method;
    route.segments = pattern.split(QLatin1Char('/'));
    // Splitting "/a/b" gives "", "a" and "b"; the empty first part must go to line up with
    // splitPath().
    route.segments.removeFirst(); // the pattern starts with "/"
    route.handler = std::move(handler);
    route.options = std::move(options);
    m_routes.push_back(std::move(route));
}

Router::Match Router::match(const QString &method, const QStringList &segments) const
{
    Match result;
    int best = -1;
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        QHash<QString, QString> params;
        const int score = literalScore(route, segments, &params);
        if (score < 0)
            continue;
        pathKnown = true;
        // More literals win: for "/orders/open", a literal route scores 2 and "/orders/{id}"
        // scores 1. On a tie the route added first stays.
        if (route.method != method || score <= best)
            continue;
        best = score;
        result.outcome = Outcome::Matched;
        // Points into m_routes, so adding a route later may leave this pointer dangling.
        result.route = &route;
        result.params = params;
    }
    if (result.outcome != Outcome::Matched)
        result.outcome = pathKnown ? Outcome::WrongMethod : Outcome::NoPath;
    return result;
}

QStringList Router::splitPath(const QByteArray &encodedPath)
{
    // Split before decoding, so an id holding an encoded "/" stays one segment.
    QList<QByteArray> parts = encodedPath.split('/');
    // Only the leading empty part is dropped; "/a/" still gives "a" and an empty segment.
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    QStringList segments;
    segments.reserve(parts.size());
    for (const QByteArray &part : parts)
        segments.append(QUrl::fromPercentEncoding(part));
    return segments;
}
