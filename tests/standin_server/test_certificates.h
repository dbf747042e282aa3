#pragma once

#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>

// A certificate authority and a server certificate for 127.0.0.1 signed by it, made with
// the openssl tool when a test starts.
class TestCertificates
{
public:
    bool create();

    QString serverCertificatePath() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString serverKeyPath() const { return m_dir.filePath(QStringLiteral("server.key")); }
    QSslCertificate authority() const;

private:
    bool openssl(const QStringList &arguments);

    QTemporaryDir m_dir;
};
