#pragma once

#include "core/buffer_budget.h"
#include "core/request_framer.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class QTcpSocket;
class QTimer;

// One client connection relayed to the HTTP server over a socket pair. Every byte the client
// sends passes the framer before the server may read it, so a request over the limits is
// answered here and the connection closed, with no more than one read chunk in memory.
// The server sees one request at a time: the next is passed on only once the last is answered
// and its answer mostly taken by the client, so a client that sends without reading holds one
// answer, not all of them. A client that stalls is cut off by the time-outs.
class GatedConnection : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        qsizetype maxBodyBytes = 1024 * 1024;
        qsizetype maxHeadBytes = 64 * 1024;
        // From the first byte of a request head to its end.
        int headTimeoutMs = 10 * 1000;
        // Without a byte from the client while it owes one, or taken by it while it has
        // answers to read.
        int idleTimeoutMs = 60 * 1000;
        // From the connection to the end of the TLS handshake.
        int handshakeTimeoutMs = 10 * 1000;
    };

    // Takes both sockets; the relay's peer is the socket the HTTP server reads.
    GatedConnection(QTcpSocket *client, QTcpSocket *relay, const Limits &limits,
                    std::shared_ptr<BufferBudget> budget, QObject *parent = nullptr);
    ~GatedConnection() override;

    // The server has written the answer to the request passed on, of this many bytes, whose
    // room of the buffers was claimed as released bytes while it was made.
    void answered(qint64 bytes, qint64 released = 0);

signals:
    // Once, as soon as the client's connection is closed, by either side: the place it took is
    // free then, before this object is deleted.
    void ended();

private:
    void pumpToServer();
    void pumpToClient();
    void refuse(QByteArray response, const char *why);
    void finishRefusal();
    void discardInput();
    void drop();
    void end();
    qint64 unsentAnswer() const;
    void recharge(qint64 released = 0);
    // When the client's time is up (a time on m_clock), -1 for never, and what it waited for.
    qint64 deadline(const char **why) const;
    void rearm();
    void checkDeadline();

    QTcpSocket *m_client;
    QTcpSocket *m_relay;
    Limits m_limits;
    std::shared_ptr<BufferBudget> m_budget;
    RequestFramer m_framer;
    QByteArray m_pending; // read from the client, not yet passed on
    qint64 m_requestBytes = 0; // of the request begun, passed on
    qint64 m_answeredBytes = 0;
    qint64 m_pumpedBytes = 0; // of the answers, handed to the client socket
    qint64 m_charged = 0;
    bool m_awaitingAnswer = false;
    bool m_encrypted = false;
    bool m_refused = false;
    bool m_ended = false;
    qint64 m_discarded = 0;
    QElapsedTimer m_clock;
    qint64 m_lastInput = 0;
    qint64 m_lastOutput = 0;
    qint64 m_headStart = -1;
    QTimer *m_deadline = nullptr;
    QTimer *m_linger = nullptr;
};
