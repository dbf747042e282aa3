#pragma once

#include "auth/authenticator.h"
#include "core/http_reply.h"
#include "core/router.h"

#include <QAbstractHttpServer>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStandin)

// Takes every request itself: routes it, checks the token and the route's claim, parses the
// body, runs the handler and writes the reply, turning every failure into an error body.
class StandinHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;

    StandinHttpServer(const Router &router, const Authenticator &authenticator,
                      QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpReply dispatch(const QHttpServerRequest &request, const QString &method,
                       const QString &path) const;
    void respond(const QHttpServerRequest &request, QTcpSocket *socket, const HttpReply &reply);

    const Router &m_router;
    const Authenticator &m_authenticator;
};
