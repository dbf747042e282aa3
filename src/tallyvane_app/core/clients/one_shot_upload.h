#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once and never rewound. When a connection drops
// after a request went out, Qt's network layer sends the request again on a new
// one; with this body it cannot, and the reply fails with ContentReSendError. For
// requests that create records, where a second copy would create them twice.
class OneShotUpload : public QIODevice
{
public:
    explicit OneShotUpload(QByteArray bytes, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};
