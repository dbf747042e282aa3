/*
 * Takes each parsed request through routing, sign-in, body parsing and its handler, then writes
 * the reply to the socket. dispatch() either answers on the spot or, for read-only routes when
 * reader workers exist, returns a deferred reply that handleRequest() completes later. Both ways
 * share answer() for the checks and guarded() for turning exceptions into error replies. start()
 * must succeed before m_gate is set; from then on each request gets answer room from the gate, and
 * respond() reports each written reply back to it.
 */
#include "core/standin_http_server.h"

#include "core/api_error.h"
#include "core/gated_tcp_server.h"
#include "core/json_nesting.h"
#include "storage/read_workers.h"
#include "storage/sql.h"

#include <QHttpServerRequest>
#include <QPointer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcStandin, "tallyvane.standin")

namespace {

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    default: return QStringLiteral("OTHER");
    }
}

// Every body the API takes is an object of values, lists and objects of values: three levels,
// and one to spare.
constexpr int maxBodyDepth = 4;

// Turns the body into a JSON object or throws a 400, so handlers can rely on having an object.
Json parseBody(const QByteArray &body)
{
    // Checked on the raw text first, so a deeply nested body never reaches the parser.
    if (JsonNesting::deeperThan(body, maxBodyDepth))
        throw ApiError(400, QStringLiteral("The request body nests deeper than any request needs."),
                       QStringLiteral("Bad request"));
    // The final false turns off the parser's exceptions; bad text, an empty body included, gives a
    // discarded value instead.
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (parsed.is_discarded())
        throw ApiError(400, QStringLiteral("The request body is not valid JSON."), QStringLiteral("Bad request"));
    if (!parsed.is_object())
        throw ApiError(400, QStringLiteral("The request body must be a JSON object."),
                       QStringLiteral("Bad request"));
    return parsed;
}

} // namespace

StandinHttpServer::StandinHttpServer(const Router &router, const Authenticator &authenticator,
                                     ReadWorkers *readers, QObject *parent)
    : QAbstractHttpServer(parent), m_router(router), m_authenticator(authenticator), m_readers(readers)
{
}

// Returns the port in use, which matters when port 0 lets the system choose one, or 0 when
// listening failed.
quint16 StandinHttpServer::start(const QHostAddress &address, quint16 port, std::optional<QSslConfiguration> tls,
                                 GatedTcpServer::Limits limits)
{
    // These two limits replace whatever the caller passed, so the gate and dispatch() hold to the
    // same body size.
    limits.connection.maxBodyBytes = maxBodyBytes;
    limits.connection.maxHeadBytes = maxHeadBytes;
    auto *server = new GatedTcpServer(limits, std::move(tls), this);
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    // Set only once listening has worked, so the gate is never a deleted server.
    m_gate = server;
    bind(server);
    return server->serverPort();
}

bool StandinHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString method = methodName(request.method());
    const QString path = request.url().path(QUrl::FullyEncoded);
    const QString clientAddress = socket->property(GatedTcpServer::peerAddressProperty).toString();
    // The header may list several options in mixed case, so it is lowered and searched rather than
    // compared whole.
    const bool close = request.value("Connection").toLower().contains("close");
    const HttpReply reply = dispatch(request, method, path, clientAddress);
    if (!reply.deferred) {
        // The path only: bodies and headers may carry passwords and tokens.
        qCInfo(lcStandin).noquote() << method << path << reply.status;
        respond(socket, reply, close);
        return true;
    }
    // The gate passes no further request on this connection until this one is answered, so
    // answers keep their order. The server may be gone by the time the answer comes.
    reply.deferred([this, server = QPointer<StandinHttpServer>(this), socket = QPointer<QTcpSocket>(socket),
                    method, path, close](const std::function<HttpReply()> &answer) {
        if (!server)
            return;
        // Taking the answer may throw as well, so it passes through the same error mapping as a
        // direct one.
        const HttpReply late = guarded(answer);
        qCInfo(lcStandin).noquote() << method << path << late.status;
        // A client that has left gets no reply, though the request is still logged.
        if (socket)
            respond(socket, late, close);
    });
    return true;
}

void StandinHttpServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    respond(socket, HttpReply::error(404, QStringLiteral("No such endpoint."), QStringLiteral("Not found")),
            false);
}

// Runs the answer and maps what it throws to a reply: API errors keep their own status, a broken
// database constraint gives 409, and the rest gives 500. Details of a 500 go to the log only, so
// the client sees just a general message.
HttpReply StandinHttpServer::guarded(const std::function<HttpReply()> &answer)
{
    try {
        return answer();
    } catch (const ApiError &error) {
        return HttpReply::errors(error.status(), error.messages(), error.tag());
    } catch (const SqlFailure &failure) {
        if (failure.isConstraint())
            return HttpReply::error(409, QStringLiteral("The change conflicts with other records."),
                                    QStringLiteral("Conflict"));
        qCWarning(lcStandin).noquote() << "database failure:" << failure.what();
    } catch (const std::exception &failure) {
        qCWarning(lcStandin).noquote() << "handler failure:" << failure.what();
    }
    return HttpReply::error(500, QStringLiteral("An internal error occurred."), QStringLiteral("Server error"));
}

// Checks the size first, then the route, and only then builds the request. Errors thrown on the
// way become replies here, except that work handed to a reader is guarded again where it runs.
HttpReply StandinHttpServer::dispatch(const QHttpServerRequest &request, const QString &method,
                                      const QString &path, const QString &clientAddress) const
{
    return guarded([&] {
        if (request.body().size() > maxBodyBytes)
            return HttpReply::error(413, QStringLiteral("The request body is too large."),
                                    QStringLiteral("Bad request"));

        // The path is still percent-encoded here, as splitPath() needs it to be.
        const Router::Match match = m_router.match(method, Router::splitPath(path.toUtf8()));
        if (match.outcome == Router::Outcome::NoPath)
            return HttpReply::error(404, QStringLiteral("No endpoint at ") + path + QLatin1Char('.'),
                                    QStringLiteral("Not found"));
        if (match.outcome == Router::Outcome::WrongMethod)
            return HttpReply::error(405, method + QStringLiteral(" is not allowed on ") + path + QLatin1Char('.'),
                                    QStringLiteral("Not allowed"));

        const Route &route = *match.route;
        ApiRequest apiRequest;
        apiRequest.method = method;
        apiRequest.path = path;
        apiRequest.params = match.params;
        apiRequest.clientAddress = clientAddress;
        if (m_gate)
            apiRequest.answerRoom = m_gate->answerRoom();
        // Without reader workers, read-only routes fall through and are answered directly like the
        // others.
        if (route.options.readsOnly && m_readers)
            return onReader(route, std::move(apiRequest), request.value("Authorization"), request.body());
        return answer(m_authenticator, route, apiRequest, request.value("Authorization"), request.body());
    });
}

// The token and claim are checked before the body is parsed, so a caller lacking the claim is
// refused without that work. A route that needs no token skips the claim check too. It is static
// and takes all it needs as arguments, so it can run from either path.
HttpReply StandinHttpServer::answer(const Authenticator &authenticator, const Route &route, ApiRequest &apiRequest,
                                    const QByteArray &authorization, const QByteArray &body)
{
    if (route.options.requiresToken) {
        apiRequest.principal = authenticator.authenticate(authorization);
        if (!route.options.claim.isEmpty() && !apiRequest.principal->has(route.options.claim))
            throw ApiError::forbidden(QStringLiteral("The role ") + apiRequest.principal->role
                                      + QStringLiteral(" does not hold ") + route.options.claim
                                      + QLatin1Char('.'));
    }
    if (route.options.readsBody)
        apiRequest.body = parseBody(body);
    return route.handler(apiRequest);
}

// Packs the request so it can be answered after this call returns. Request, header and body are
// copied, but the route and authenticator are held by reference and must outlive the work.
HttpReply StandinHttpServer::onReader(const Route &route, ApiRequest apiRequest, const QByteArray &authorization,
                                      const QByteArray &body) const
{
    return HttpReply::later([readers = m_readers, &authenticator = m_authenticator, &route,
                             apiRequest = std::move(apiRequest), authorization,
                             body](const HttpReply::Completion &complete) {
        // Shared by both callbacks below: the first fills the reply in and the second passes it
        // on.
        auto reply = std::make_shared<HttpReply>();
        readers->submit(
            [&authenticator, &route, apiRequest, authorization, body, reply]() mutable {
                *reply = guarded([&] { return answer(authenticator, route, apiRequest, authorization, body); });
            },
            [reply, complete] { complete([&] { return *reply; }); });
    });
}

// Serves direct and deferred replies alike. The reply is written and flushed before the gate is
// told, and the connection is closed last.
void StandinHttpServer::respond(QTcpSocket *socket, const HttpReply &reply, bool close)
{
    const QByteArray wire = reply.wire(close);
    socket->write(wire);
    // Into the relay at once: an answer made on a reader already waited a turn for this thread.
    socket->flush();
    // The gate learns the size as sent, headers included, together with the room the reply held,
    // or 0 if it held none.
    if (m_gate)
        m_gate->answered(socket, wire.size(), reply.room ? reply.room->handOver() : 0);
    if (close)
        socket->disconnectFromHost();
}
