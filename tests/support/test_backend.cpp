/*
 * Answers HTTP requests from a table of handlers and keeps what it received for the test to
 * inspect. handleRequest() copies the Qt request into a ReceivedRequest, records it, finds a
 * handler and passes the scripted response to answer(), at once or after a delay. answer() writes
 * the raw HTTP text to the socket itself, which lets a script stall or drop a response halfway.
 */
#include "test_backend.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
QString routeKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method) + QLatin1Char(' ') + path;
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    // Other methods are recorded and routed under this one name.
    default: return "OTHER";
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
} // namespace

// Throws nlohmann's parse_error when the body is empty or not valid JSON.
nlohmann::ordered_json ReceivedRequest::json() const
{
    return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd());
}

ScriptedResponse ScriptedResponse::json(const nlohmann::ordered_json &value, int status)
{
    ScriptedResponse r;
    r.status = status;
    r.body = QByteArray::fromStdString(value.dump());
    return r;
}

ScriptedResponse ScriptedResponse::text(const QByteArray &text, int status)
{
    ScriptedResponse r;
    r.status = status;
    r.body = text;
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

ScriptedResponse ScriptedResponse::empty(int status)
{
    ScriptedResponse r;
    r.status = status;
    // With no type set, answer() leaves the Content-Type header out.
    r.contentType.clear();
    return r;
}

TestBackend::TestBackend(QObject *parent) : QAbstractHttpServer(parent)
{
    // Port 0 lets the system pick a free port, so test programs can run side by side; listen()
    // returns the chosen port, or 0 on failure.
    m_port = listen(QHostAddress::LocalHost, 0);
    Q_ASSERT(m_port != 0);
}

QUrl TestBackend::origin() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

// A later handler for the same method and path replaces the earlier one, so a test can change an
// answer midway.
void TestBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void TestBackend::on(const QByteArray &method, const QString &path, ScriptedResponse response)
{
    on(method, path, [response](const ReceivedRequest &) { return response; });
}

QList<ReceivedRequest> TestBackend::requestsTo(const QString &path) const
{
    QList<ReceivedRequest> out;
    for (const ReceivedRequest &request : m_requests) {
        if (request.path == path)
            out.append(request);
    }
    return out;
}

QStringList TestBackend::requestLines() const
{
    QStringList lines;
    for (const auto &r : m_requests)
        lines << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
    return lines;
}

bool TestBackend::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    ReceivedRequest received;
    received.method = methodName(request.method());
    // The query is dropped and the encoding kept: /api/a%20b?x=1 is recorded and matched as
    // /api/a%20b, so a route has to be registered in that form.
    received.path = QString::fromLatin1(request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority
                                                                | QUrl::RemoveQuery | QUrl::RemoveFragment));
    // Lower-case names are what header() looks up; when a header is repeated, the last value
    // stays.
    for (const auto &[name, value] : request.headers())
        received.headers.insert(name.toLower(), value);
    received.body = request.body();
    // Recorded before the handler runs, so a handler that counts requests finds its own among
    // them.
    m_requests.append(received);

    const auto it = m_routes.constFind(routeKey(received.method, received.path));
    ScriptedResponse response;
    if (it != m_routes.cend())
        response = (*it)(received);
    else if (m_fallback)
        response = m_fallback(received);
    else
        response = ScriptedResponse::json(nlohmann::ordered_json::object(), 404);

    if (response.delayMs > 0) {
        // The client may hang up during the delay and the socket be deleted; the guard is then
        // null and the answer is dropped.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (guard)
                answer(guard, response);
        });
    } else {
        answer(socket, response);
    }
    // Unrouted requests were answered above too, so the base class is told that the request is
    // handled and does not go on to missingHandler().
    return true;
}

void TestBackend::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    answer(socket, ScriptedResponse::json(nlohmann::ordered_json::object(), 404));
}

void TestBackend::answer(QTcpSocket *socket, const ScriptedResponse &response)
{
    using Fault = ScriptedResponse::Fault;
    if (response.fault == Fault::closeConnection) {
        socket->abort();
        return;
    }
    if (response.fault == Fault::neverAnswer)
        return;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                      + "\r\n";
    if (!response.contentType.isEmpty())
        head += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.extraHeaders)
        head += name + ": " + value + "\r\n";
    if (response.fault == Fault::stallAfterHeaders) {
        // Promises 100 bytes more than the body has and sends none of it, so the client keeps
        // waiting: a body of 2 bytes is announced as 102.
        head += "Content-Length: " + QByteArray::number(response.body.size() + 100) + "\r\n\r\n";
        socket->write(head);
        return;
    }
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    socket->write(head + response.body);
}
