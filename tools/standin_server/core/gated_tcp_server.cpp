#include "core/gated_tcp_server.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

GatedTcpServer::GatedTcpServer(GatedConnection::Limits limits, std::optional<QSslConfiguration> tls,
                               QObject *parent)
    : QTcpServer(parent), m_limits(limits), m_tls(std::move(tls))
{
}

void GatedTcpServer::incomingConnection(qintptr handle)
{
    QTcpSocket *client = m_tls ? new QSslSocket : new QTcpSocket;
    if (!client->setSocketDescriptor(handle)) {
        delete client;
        ::close(int(handle));
        return;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        delete client;
        return;
    }
    auto *relay = new QTcpSocket;
    auto *served = new QTcpSocket;
    const bool relayOpen = relay->setSocketDescriptor(pair[0]);
    if (!relayOpen || !served->setSocketDescriptor(pair[1])) {
        delete client;
        delete relay;
        delete served;
        if (!relayOpen)
            ::close(pair[0]);
        ::close(pair[1]);
        return;
    }
    served->setProperty(peerAddressProperty, client->peerAddress().toString());
    if (m_tls) {
        auto *tls = static_cast<QSslSocket *>(client);
        tls->setSslConfiguration(*m_tls);
        tls->startServerEncryption();
    }
    new GatedConnection(client, relay, m_limits, this);
    addPendingConnection(served);
}
