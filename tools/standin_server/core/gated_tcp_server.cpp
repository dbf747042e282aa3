#include "core/gated_tcp_server.h"

#include "core/http_reply.h"
#include "core/standin_http_server.h"

#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// After connections end, the freed buffers go back to the system this much later, once for
// all that ended meanwhile.
constexpr int trimDelayMs = 200;

QString peerOf(qintptr handle)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (::getpeername(int(handle), reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return {};
    QHostAddress address(reinterpret_cast<const sockaddr *>(&storage));
    return address.toString();
}

} // namespace

GatedTcpServer::GatedTcpServer(const Limits &limits, std::optional<QSslConfiguration> tls, QObject *parent)
    : QTcpServer(parent),
      m_limits(limits),
      m_tls(std::move(tls)),
      m_budget(limits.maxBufferedBytes),
      m_trim(new QTimer(this))
{
    m_trim->setSingleShot(true);
    m_trim->setInterval(trimDelayMs);
    connect(m_trim, &QTimer::timeout, this, [] { ::malloc_trim(0); });
}

void GatedTcpServer::refuseConnection(qintptr handle, const QString &address, const char *why)
{
    qCInfo(lcStandin).noquote() << "refused a connection from" << address << "-" << why;
    if (!m_tls) {
        const QByteArray busy = HttpReply::error(503, QStringLiteral("The service is busy; try again shortly."),
                                                 QStringLiteral("Busy"))
                                    .wire(true);
        // Best effort and never waiting: the socket is new, so its send buffer is empty.
        [[maybe_unused]] const ssize_t sent = ::send(int(handle), busy.constData(), size_t(busy.size()),
                                                     MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    ::close(int(handle));
}

void GatedTcpServer::incomingConnection(qintptr handle)
{
    const QString address = peerOf(handle);
    if (m_open >= m_limits.maxConnections) {
        refuseConnection(handle, address, "too many connections");
        return;
    }
    if (m_openByAddress.value(address) >= m_limits.maxConnectionsPerAddress) {
        refuseConnection(handle, address, "too many connections from this address");
        return;
    }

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
    served->setProperty(peerAddressProperty, address);
    if (m_tls) {
        auto *tls = static_cast<QSslSocket *>(client);
        tls->setSslConfiguration(*m_tls);
        tls->startServerEncryption();
    }
    auto *gate = new GatedConnection(client, relay, m_limits.connection, m_budget, this);
    ++m_open;
    ++m_openByAddress[address];
    connect(gate, &QObject::destroyed, this, [this, address] { connectionEnded(address); });
    m_gates.insert(served, gate);
    connect(served, &QObject::destroyed, this, [this, served] { m_gates.remove(served); });
    addPendingConnection(served);
}

void GatedTcpServer::connectionEnded(const QString &address)
{
    --m_open;
    auto it = m_openByAddress.find(address);
    if (it != m_openByAddress.end() && --*it <= 0)
        m_openByAddress.erase(it);
    if (!m_trim->isActive())
        m_trim->start();
}

void GatedTcpServer::answered(QTcpSocket *served, qint64 bytes)
{
    if (GatedConnection *gate = m_gates.value(served))
        gate->answered(bytes);
}
