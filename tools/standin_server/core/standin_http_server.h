#pragma once

#include "auth/authenticator.h"
#include "core/gated_tcp_server.h"
#include "core/http_reply.h"
#include "core/router.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslConfiguration>

#include <optional>

class ReadWorkers;

Q_DECLARE_LOGGING_CATEGORY(lcStandin)

// Takes every request itself, each already bounded by the gate in front of it: routes it, checks the token and the
// route's claim, parses the body, runs the handler and writes the reply, turning every failure into an error body.
// With readers given, a route that only reads is checked and answered on one of them, beside the writes and the
// other reads; everything else runs on this object's thread, one request after another.
class StandinHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;
    static constexpr qsizetype maxHeadBytes = 64 * 1024;

    StandinHttpServer(const Router &router, const Authenticator &authenticator, ReadWorkers *readers = nullptr,
                      QObject *parent = nullptr);

    // Listens through the request gate, with TLS when a configuration is given; answers the
    // port, or 0 when it cannot listen. The body and head sizes of the limits are this class's.
    quint16 start(const QHostAddress &address, quint16 port, std::optional<QSslConfiguration> tls,
                  GatedTcpServer::Limits limits = {});

    // What answer makes, or the error answer of what it throws.
    static HttpReply guarded(const std::function<HttpReply()> &answer);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpReply dispatch(const QHttpServerRequest &request, const QString &method, const QString &path,
                       const QString &clientAddress) const;
    // The caller's checks and the handler's answer, on whichever thread runs the route. It uses
    // nothing of the server, which may go while a reader is at work.
    static HttpReply answer(const Authenticator &authenticator, const Route &route, ApiRequest &apiRequest,
                            const QByteArray &authorization, const QByteArray &body);
    HttpReply onReader(const Route &route, ApiRequest apiRequest, const QByteArray &authorization,
                       const QByteArray &body) const;
    void respond(QTcpSocket *socket, const HttpReply &reply, bool close);

    GatedTcpServer *m_gate = nullptr;

    const Router &m_router;
    const Authenticator &m_authenticator;
    ReadWorkers *m_readers;
};
