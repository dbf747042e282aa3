#include "core/gated_connection.h"

#include "core/host_system.h"
#include "core/http_reply.h"
#include "core/standin_http_server.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr qint64 readChunkBytes = 64 * 1024;
// Above this much unsent to the server, the client is not read until the server catches up.
constexpr qint64 relayHighWater = 256 * 1024;
// Above this much of an answer not yet taken by the client, its next request waits.
constexpr qint64 answerHighWater = 256 * 1024;
// After a refusal the client's remaining upload is read and dropped for a while, so that it
// sees the answer instead of a reset connection.
constexpr qint64 lingerBytes = 8 * 1024 * 1024;
constexpr int lingerMs = 2000;

QByteArray refusalResponse(RequestFramer::Verdict verdict)
{
    int status = 400;
    QString message = QStringLiteral("The request is not well-formed HTTP.");
    if (verdict == RequestFramer::Verdict::BodyTooLarge) {
        status = 413;
        message = QStringLiteral("The request body is too large.");
    } else if (verdict == RequestFramer::Verdict::HeadTooLarge) {
        status = 431;
        message = QStringLiteral("The request head is too large.");
    }
    return HttpReply::error(status, message, QStringLiteral("Bad request")).wire(true);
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

GatedConnection::GatedConnection(QTcpSocket *client, QTcpSocket *relay, const Limits &limits,
                                 std::shared_ptr<BufferBudget> budget, QObject *parent)
    : QObject(parent),
      m_client(client),
      m_relay(relay),
      m_limits(limits),
      m_budget(std::move(budget)),
      m_framer(limits.maxBodyBytes, limits.maxHeadBytes)
{
    m_client->setParent(this);
    m_relay->setParent(this);
    // The sockets themselves never hold more than this of what either side sends.
    m_client->setReadBufferSize(readChunkBytes);
    m_relay->setReadBufferSize(readChunkBytes);
    m_clock.start();
    m_encrypted = !qobject_cast<QSslSocket *>(m_client);

    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &GatedConnection::checkDeadline);

    if (auto *tls = qobject_cast<QSslSocket *>(m_client)) {
        connect(tls, &QSslSocket::encrypted, this, [this] {
            m_encrypted = true;
            m_lastInput = m_clock.elapsed();
            rearm();
        });
    }
    connect(m_client, &QIODevice::readyRead, this, [this] {
        if (m_refused)
            discardInput();
        else
            pumpToServer();
    });
    connect(m_client, &QIODevice::bytesWritten, this, [this] {
        m_lastOutput = m_clock.elapsed();
        pumpToClient();
        pumpToServer();
    });
    connect(m_relay, &QIODevice::bytesWritten, this, &GatedConnection::pumpToServer);
    connect(m_relay, &QIODevice::readyRead, this, &GatedConnection::pumpToClient);
    connect(m_client, &QAbstractSocket::disconnected, this, [this] {
        end();
        m_relay->disconnectFromHost();
        deleteLater();
    });
    connect(m_relay, &QAbstractSocket::disconnected, this, [this] {
        if (m_refused)
            return;
        // The server closed its side: pass on what it wrote, then close the client.
        while (m_relay->bytesAvailable() > 0)
            m_client->write(m_relay->read(readChunkBytes));
        if (m_client->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
        else
            m_client->disconnectFromHost();
    });
    rearm();
}

GatedConnection::~GatedConnection()
{
    m_budget->adjust(-m_charged);
    end();
}

void GatedConnection::end()
{
    if (m_ended)
        return;
    m_ended = true;
    emit ended();
}

void GatedConnection::answered(qint64 bytes, qint64 released)
{
    m_awaitingAnswer = false;
    m_answeredBytes += bytes;
    // Held from now on, by this connection instead of the claim; a refused one holds no answers.
    if (m_refused)
        m_budget->release(released);
    else
        recharge(released);
    m_lastOutput = m_clock.elapsed();
    pumpToServer();
}

qint64 GatedConnection::unsentAnswer() const
{
    return m_answeredBytes - m_pumpedBytes + m_client->bytesToWrite();
}

void GatedConnection::recharge(qint64 released)
{
    const qint64 holding = m_pending.size() + m_requestBytes + unsentAnswer();
    m_budget->adjust(holding - m_charged, released);
    m_charged = holding;
}

void GatedConnection::pumpToServer()
{
    if (m_refused)
        return;
    if (m_relay->state() != QAbstractSocket::ConnectedState) {
        // The server has closed its side; what the client still sends has no reader.
        discardInput();
        return;
    }
    for (;;) {
        // Not even read while the last answer is owed or untaken: the client's own socket
        // buffers fill and it has to wait.
        if (m_awaitingAnswer || unsentAnswer() >= answerHighWater || m_relay->bytesToWrite() >= relayHighWater)
            break;
        if (m_pending.isEmpty()) {
            m_pending = m_client->read(readChunkBytes);
            if (m_pending.isEmpty())
                break;
            m_lastInput = m_clock.elapsed();
            recharge();
            if (m_budget->exceeded()) {
                refuse(HttpReply::error(503, QStringLiteral("The service is busy; try again shortly."),
                                        QStringLiteral("Busy"))
                           .wire(true),
                       "the buffers of all connections are full");
                return;
            }
        }
        qsizetype requestEnd = -1;
        const RequestFramer::Verdict verdict = m_framer.feed(m_pending, &requestEnd);
        if (verdict != RequestFramer::Verdict::Pass) {
            refuse(refusalResponse(verdict), verdictName(verdict));
            return;
        }
        const qsizetype taken = requestEnd < 0 ? m_pending.size() : requestEnd;
        m_relay->write(m_pending.constData(), taken);
        m_pending.remove(0, taken);
        if (requestEnd >= 0) {
            m_awaitingAnswer = true;
            m_requestBytes = 0;
            m_headStart = -1;
        } else {
            m_requestBytes += taken;
            if (!m_framer.inHead())
                m_headStart = -1;
            else if (m_headStart < 0)
                m_headStart = m_lastInput;
        }
    }
    recharge();
    rearm();
}

void GatedConnection::pumpToClient()
{
    if (m_refused)
        return;
    // The rest waits in the relay and the socket pair, and then the server's socket, until
    // the client reads; the server gets no further request meanwhile.
    while (m_client->bytesToWrite() < answerHighWater) {
        const QByteArray bytes = m_relay->read(readChunkBytes);
        if (bytes.isEmpty())
            break;
        m_pumpedBytes += bytes.size();
        m_client->write(bytes);
    }
    // Handed to the system now rather than on the next turn of the loop, which may come late
    // while other connections keep the serving thread busy.
    m_client->flush();
    recharge();
    rearm();
}

qint64 GatedConnection::deadline(const char **why) const
{
    if (!m_encrypted) {
        *why = "no TLS handshake in time";
        return m_limits.handshakeTimeoutMs;
    }
    if (m_headStart >= 0 && m_headStart + m_limits.headTimeoutMs < m_lastInput + m_limits.idleTimeoutMs) {
        *why = "the request head took too long";
        return m_headStart + m_limits.headTimeoutMs;
    }
    *why = "idle for too long";
    if (unsentAnswer() > 0)
        return m_lastOutput + m_limits.idleTimeoutMs;
    // The server is still at work on the request; that is not the client's delay.
    if (m_awaitingAnswer)
        return -1;
    return m_lastInput + m_limits.idleTimeoutMs;
}

void GatedConnection::rearm()
{
    if (m_refused)
        return;
    const char *why = nullptr;
    const qint64 due = deadline(&why);
    if (due < 0)
        m_deadline->stop();
    else
        m_deadline->start(int(qMax<qint64>(0, due - m_clock.elapsed())));
}

void GatedConnection::checkDeadline()
{
    const char *why = nullptr;
    const qint64 due = deadline(&why);
    if (due < 0 || m_clock.elapsed() < due) {
        rearm();
        return;
    }
    qCInfo(lcStandin).noquote() << "closed a connection from" << m_client->peerAddress().toString() << "-" << why;
    drop();
}

void GatedConnection::refuse(QByteArray response, const char *why)
{
    m_refused = true;
    m_deadline->stop();
    qCInfo(lcStandin).noquote() << "refused a request from" << m_client->peerAddress().toString() << "-" << why;
    m_relay->abort();
    m_pending.clear();
    m_requestBytes = 0;
    m_answeredBytes = m_pumpedBytes;
    recharge();
    m_client->write(response);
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
        HostSystem::shutdownSending(m_client->socketDescriptor());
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
    m_deadline->stop();
    m_client->abort();
    end();
    deleteLater();
}
