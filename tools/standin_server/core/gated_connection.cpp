#include "core/gated_connection.h"

#include "core/http_reply.h"
#include "core/standin_http_server.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

constexpr qint64 readChunkBytes = 64 * 1024;
// Above this much unsent to the server, the client is not read until the server catches up.
constexpr qint64 relayHighWater = 256 * 1024;
// After a refusal the client's remaining upload is read and dropped for a while, so that it
// sees the answer instead of a reset connection.
constexpr qint64 lingerBytes = 8 * 1024 * 1024;
constexpr int lingerMs = 2000;

QByteArray refusalResponse(RequestFramer::Verdict verdict)
{
    int status = 400;
    QByteArray reason = "Bad Request";
    QString message = QStringLiteral("The request is not well-formed HTTP.");
    if (verdict == RequestFramer::Verdict::BodyTooLarge) {
        status = 413;
        reason = "Payload Too Large";
        message = QStringLiteral("The request body is too large.");
    } else if (verdict == RequestFramer::Verdict::HeadTooLarge) {
        status = 431;
        reason = "Request Header Fields Too Large";
        message = QStringLiteral("The request head is too large.");
    }
    const HttpReply reply = HttpReply::error(status, message, QStringLiteral("Bad request"));
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + reply.contentType
           + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n"
           + reply.body;
}

const char *verdictName(RequestFramer::Verdict verdict)
{
    switch (verdict) {
    case RequestFramer::Verdict::BodyTooLarge: return "body over the limit";
    case RequestFramer::Verdict::HeadTooLarge: return "head over the limit";
    default: return "malformed framing";
    }
}

} // namespace

GatedConnection::GatedConnection(QTcpSocket *client, QTcpSocket *relay, Limits limits, QObject *parent)
    : QObject(parent), m_client(client), m_relay(relay), m_framer(limits.maxBodyBytes, limits.maxHeadBytes)
{
    m_client->setParent(this);
    m_relay->setParent(this);
    // The socket itself never holds more than this of what the client sends.
    m_client->setReadBufferSize(readChunkBytes);

    connect(m_client, &QIODevice::readyRead, this, [this] {
        if (m_refused)
            discardInput();
        else
            pumpToServer();
    });
    connect(m_relay, &QIODevice::bytesWritten, this, &GatedConnection::pumpToServer);
    connect(m_relay, &QIODevice::readyRead, this, &GatedConnection::pumpToClient);
    connect(m_client, &QAbstractSocket::disconnected, this, [this] {
        m_relay->disconnectFromHost();
        deleteLater();
    });
    connect(m_relay, &QAbstractSocket::disconnected, this, [this] {
        if (m_refused)
            return;
        // The server closed its side: pass on what it wrote, then close the client.
        pumpToClient();
        if (m_client->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
        else
            m_client->disconnectFromHost();
    });
}

void GatedConnection::pumpToServer()
{
    if (m_relay->state() != QAbstractSocket::ConnectedState) {
        // The server has closed its side; what the client still sends has no reader.
        discardInput();
        return;
    }
    while (!m_refused && m_relay->bytesToWrite() < relayHighWater) {
        const QByteArray chunk = m_client->read(readChunkBytes);
        if (chunk.isEmpty())
            return;
        const RequestFramer::Verdict verdict = m_framer.feed(chunk);
        if (verdict != RequestFramer::Verdict::Pass) {
            refuse(verdict);
            return;
        }
        m_relay->write(chunk);
    }
}

void GatedConnection::pumpToClient()
{
    if (m_refused)
        return;
    const QByteArray bytes = m_relay->readAll();
    if (!bytes.isEmpty())
        m_client->write(bytes);
}

void GatedConnection::refuse(RequestFramer::Verdict verdict)
{
    m_refused = true;
    qCInfo(lcStandin).noquote() << "refused a request from" << m_client->peerAddress().toString() << "-"
                                << verdictName(verdict);
    m_relay->abort();
    m_client->write(refusalResponse(verdict));
    connect(m_client, &QIODevice::bytesWritten, this, [this] {
        if (m_client->bytesToWrite() == 0)
            finishRefusal();
    });
    m_linger = new QTimer(this);
    m_linger->setSingleShot(true);
    connect(m_linger, &QTimer::timeout, this, &GatedConnection::drop);
    m_linger->start(lingerMs);
    discardInput();
}

void GatedConnection::finishRefusal()
{
    // Half-close a plain connection so the client reads the answer while its upload drains;
    // a TLS connection is closed outright.
    if (qobject_cast<QSslSocket *>(m_client))
        m_client->disconnectFromHost();
    else
        ::shutdown(int(m_client->socketDescriptor()), SHUT_WR);
}

void GatedConnection::discardInput()
{
    for (;;) {
        const QByteArray dropped = m_client->read(readChunkBytes);
        if (dropped.isEmpty())
            break;
        m_discarded += dropped.size();
    }
    if (m_discarded > lingerBytes)
        drop();
}

void GatedConnection::drop()
{
    m_client->abort();
    deleteLater();
}
