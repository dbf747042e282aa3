#pragma once

#include "core/buffer_budget.h"
#include "core/gated_connection.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>

#include <memory>

#include <optional>

class QTimer;

// The listening socket handed to the HTTP server: each accepted client is relayed through a
// GatedConnection, and the server is given the far end of that relay instead of the client.
// Connections past the caps, in all or from one address, are closed as they come.
class GatedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Limits
    {
        GatedConnection::Limits connection;
        int maxConnections = 512;
        int maxConnectionsPerAddress = 128;
        qint64 maxBufferedBytes = 64 * 1024 * 1024;
    };

    // The dynamic property of a relayed socket that names the client's address.
    static constexpr char peerAddressProperty[] = "standinPeerAddress";

    GatedTcpServer(const Limits &limits, std::optional<QSslConfiguration> tls, QObject *parent = nullptr);
    ~GatedTcpServer() override;

    // The server has written an answer of this many bytes to the relayed socket; released bytes
    // claimed for it while it was made pass to the connection that now holds it.
    void answered(QTcpSocket *served, qint64 bytes, qint64 released = 0);
    // The room of the buffers a large answer may take while it is made, shared with the others
    // being made. A quarter of them is kept for the rest, so clients that ask for pages and never
    // read them cannot shut out everyone else.
    std::shared_ptr<AnswerRoom> answerRoom() const
    {
        return std::make_shared<AnswerRoom>(m_budget, m_limits.maxBufferedBytes / 4 * 3);
    }

protected:
    void incomingConnection(qintptr handle) override;

private:
    struct Held
    {
        qintptr handle;
        QString address;
    };

    // Why a connection from this address is past a cap; null when it is not.
    const char *pastCap(const QString &address) const;
    void recheckHeld();
    void acceptConnection(qintptr handle, const QString &address);
    void refuseConnection(qintptr handle, const QString &address, const char *why);
    void connectionEnded(const QString &address);

    Limits m_limits;
    std::optional<QSslConfiguration> m_tls;
    // Shared with the answers still being made when this goes.
    std::shared_ptr<BufferBudget> m_budget;
    int m_open = 0;
    QHash<QString, int> m_openByAddress;
    QHash<QTcpSocket *, QPointer<GatedConnection>> m_gates;
    QTimer *m_trim;
    QList<Held> m_held; // past a cap when they came, judged again on the next pass
    QTimer *m_recheck;
};
