#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A loopback proxy in front of a plain-HTTP back end that drops chosen requests: the
// connection that carries a request line naming the path is closed before the request
// is passed on, so the back end never sees it and the client sees a reset.
class FaultProxy : public QObject
{
    Q_OBJECT
public:
    explicit FaultProxy(QUrl target, QObject *parent = nullptr);

    QUrl origin() const; // http://127.0.0.1:PORT
    // Reset the next `times` requests whose request line holds `path`.
    void resetNext(const QByteArray &path, int times);
    int resetsLeft() const { return m_times; }

private:
    void accept();
    void pipe(QTcpSocket *client);

    QUrl m_target;
    QTcpServer m_server;
    QByteArray m_path;
    int m_times = 0;
};
