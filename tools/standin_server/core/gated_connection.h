#pragma once

#include "core/request_framer.h"

#include <QObject>

class QTcpSocket;
class QTimer;

// One client connection relayed to the HTTP server over a socket pair. Every byte the client
// sends passes the framer before the server may read it, so a request over the limits is
// answered here and the connection closed, with no more than one read chunk in memory.
class GatedConnection : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        qsizetype maxBodyBytes;
        qsizetype maxHeadBytes;
    };

    // Takes both sockets; the relay's peer is the socket the HTTP server reads.
    GatedConnection(QTcpSocket *client, QTcpSocket *relay, Limits limits, QObject *parent = nullptr);

private:
    void pumpToServer();
    void pumpToClient();
    void refuse(RequestFramer::Verdict verdict);
    void finishRefusal();
    void discardInput();
    void drop();

    QTcpSocket *m_client;
    QTcpSocket *m_relay;
    RequestFramer m_framer;
    bool m_refused = false;
    qint64 m_discarded = 0;
    QTimer *m_linger = nullptr;
};
