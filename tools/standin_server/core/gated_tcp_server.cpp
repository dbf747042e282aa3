/*
 * Admits clients within the caps and relays them: a GatedConnection joins the client to one end of
 * a socket pair, and the HTTP server gets the other end as its pending connection. A client past a
 * cap waits as a bare handle for one pass of the event loop and is then accepted or refused. The
 * open counts rise in acceptConnection and fall when a gate signals ended, while m_gates leads
 * from a server-side socket back to its gate.
 */
#include "core/gated_tcp_server.h"

#include "core/host_system.h"
#include "core/http_reply.h"
#include "core/standin_http_server.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {

// After connections end, the freed buffers go back to the system this much later, once for
// all that ended meanwhile.
constexpr int trimDelayMs = 200;

} // namespace

GatedTcpServer::GatedTcpServer(const Limits &limits, std::optional<QSslConfiguration> tls, QObject *parent)
    : QTcpServer(parent),
      m_limits(limits),
      m_tls(std::move(tls)),
      m_budget(std::make_shared<BufferBudget>(limits.maxBufferedBytes)),
      m_trim(new QTimer(this)),
      m_recheck(new QTimer(this))
{
    m_trim->setSingleShot(true);
    m_trim->setInterval(trimDelayMs);
    connect(m_trim, &QTimer::timeout, this, [] { HostSystem::returnFreedMemory(); });
    m_recheck->setSingleShot(true);
    m_recheck->setInterval(0);
    connect(m_recheck, &QTimer::timeout, this, &GatedTcpServer::recheckHeld);
}

GatedTcpServer::~GatedTcpServer()
{
    // No socket object owns a held handle yet, so it has to be closed by hand.
    for (const Held &held : std::as_const(m_held))
        HostSystem::closeSocket(held.handle);
}

const char *GatedTcpServer::pastCap(const QString &address) const
{
    if (m_open >= m_limits.maxConnections)
        return "too many connections";
    if (m_openByAddress.value(address) >= m_limits.maxConnectionsPerAddress)
        return "too many connections from this address";
    return nullptr;
}

void GatedTcpServer::recheckHeld()
{
    // Emptying the member first leaves the destructor nothing to close twice. Each successful
    // accept raises the counts before the next is judged: with two places left and three held, the
    // third is refused.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held &connection : held) {
        if (const char *why = pastCap(connection.address))
            refuseConnection(connection.handle, connection.address, why);
        else
            acceptConnection(connection.handle, connection.address);
    }
}

void GatedTcpServer::refuseConnection(qintptr handle, const QString &address, const char *why)
{
    qCInfo(lcStandin).noquote() << "refused a connection from" << address << "-" << why;
    // A TLS client expects a handshake and could not read a plain HTTP answer, so it is only
    // closed.
    if (!m_tls) {
        const QByteArray busy = HttpReply::error(503, QStringLiteral("The service is busy; try again shortly."),
                                                 QStringLiteral("Busy"))
                                    .wire(true);
        // The socket is new, so its send buffer is empty.
        HostSystem::sendWithoutWaiting(handle, busy);
    }
    HostSystem::closeSocket(handle);
}

void GatedTcpServer::incomingConnection(qintptr handle)
{
    const QString address = HostSystem::peerAddress(handle);
    if (pastCap(address)) {
        // A client that dropped its connection and dialled again at once finds the end of the
        // old one read in this same pass of the event loop, often after the new one: it is
        // judged once more on the next pass, when every end already received has freed its
        // place.
        m_held.append({handle, address});
        if (!m_recheck->isActive())
            m_recheck->start();
        return;
    }
    acceptConnection(handle, address);
}

void GatedTcpServer::acceptConnection(qintptr handle, const QString &address)
{
    QTcpSocket *client = m_tls ? new QSslSocket : new QTcpSocket;
    if (!client->setSocketDescriptor(handle)) {
        delete client;
        HostSystem::closeSocket(handle);
        return;
    }
    const auto pair = HostSystem::socketPair();
    if (!pair) {
        // The client socket owns the handle by now, so deleting it closes the connection.
        delete client;
        return;
    }
    auto *relay = new QTcpSocket;
    auto *served = new QTcpSocket;
    const bool relayOpen = relay->setSocketDescriptor((*pair)[0]);
    if (!relayOpen || !served->setSocketDescriptor((*pair)[1])) {
        delete client;
        delete relay;
        delete served;
        // Only ends that no socket took are closed by hand. The second is tried only after the
        // first succeeded, so here it is never owned.
        if (!relayOpen)
            HostSystem::closeSocket((*pair)[0]);
        HostSystem::closeSocket((*pair)[1]);
        return;
    }
    // Set before the hand-over, because the socket's own peer is the relay, not the client.
    served->setProperty(peerAddressProperty, address);
    if (m_tls) {
        auto *tls = static_cast<QSslSocket *>(client);
        tls->setSslConfiguration(*m_tls);
        tls->startServerEncryption();
    }
    auto *gate = new GatedConnection(client, relay, m_limits.connection, m_budget, this);
    ++m_open;
    ++m_openByAddress[address];
    connect(gate, &GatedConnection::ended, this, [this, address] { connectionEnded(address); });
    m_gates.insert(served, gate);
    connect(served, &QObject::destroyed, this, [this, served] { m_gates.remove(served); });
    addPendingConnection(served);
}

void GatedTcpServer::connectionEnded(const QString &address)
{
    --m_open;
    auto it = m_openByAddress.find(address);
    // Dropping the entry at zero keeps the hash to addresses with open connections.
    if (it != m_openByAddress.end() && --*it <= 0)
        m_openByAddress.erase(it);
    // A running timer is left alone, so a steady run of endings cannot put the trim off.
    if (!m_trim->isActive())
        m_trim->start();
}

void GatedTcpServer::answered(QTcpSocket *served, qint64 bytes, qint64 released)
{
    // The gate may be gone before its answer is written; the claimed room then goes straight back
    // to the budget.
    if (GatedConnection *gate = m_gates.value(served))
        gate->answered(bytes, released);
    else
        m_budget->release(released);
}
