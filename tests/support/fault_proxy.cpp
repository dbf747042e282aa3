#include "support/fault_proxy.h"

#include <QTcpSocket>

FaultProxy::FaultProxy(QUrl target, QObject *parent) : QObject(parent), m_target(std::move(target))
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FaultProxy::accept);
}

QUrl FaultProxy::origin() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void FaultProxy::resetNext(const QByteArray &path, int times)
{
    m_path = path;
    m_times = times;
}

void FaultProxy::accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection())
        pipe(client);
}

void FaultProxy::pipe(QTcpSocket *client)
{
    auto *upstream = new QTcpSocket(client);
    upstream->connectToHost(m_target.host(), quint16(m_target.port()));
    const auto drop = [client] {
        client->abort();
        client->deleteLater();
    };
    connect(client, &QTcpSocket::readyRead, this, [this, client, upstream, drop] {
        const QByteArray bytes = client->readAll();
        // A request's head arrives in one piece on loopback: its first line names the path.
        if (m_times > 0 && !m_path.isEmpty() && bytes.contains(" " + m_path + " HTTP/")) {
            --m_times;
            drop();
            return;
        }
        upstream->write(bytes);
    });
    connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
}
