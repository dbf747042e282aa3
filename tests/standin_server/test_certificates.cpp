/*
 * Makes a throwaway certificate authority and a server certificate by running the openssl tool
 * three times in a temporary folder. create() must return true before the paths or authority() are
 * of use. The files, keys included, disappear with the object, so it must outlive any server that
 * still has to read them.
 */
#include "standin_server/test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QtDebug>

bool TestCertificates::openssl(const QStringList &arguments)
{
    QProcess process;
    // The arguments name their files without a folder, so they resolve inside the temporary one.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral("openssl"), arguments);
    // This also catches a missing openssl tool: a process that never started makes the wait fail.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << "openssl" << arguments << process.readAllStandardError();
        return false;
    }
    return true;
}

bool TestCertificates::create()
{
    // Used for both key pairs. -nodes leaves the private keys unencrypted, so openssl does not
    // stop to ask for a passphrase.
    const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                               QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile extensions(m_dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                     "basicConstraints=CA:FALSE\n"
                     "keyUsage=critical,digitalSignature\n"
                     "extendedKeyUsage=serverAuth\n");
    // Closing writes the buffered text to disk before openssl reads the file.
    extensions.close();

    // The order matters, and && stops at the first failure: the authority's key and certificate
    // come first, then the server's key and request, and the last step signs that request with
    // them. Extensions are passed in that last step through server.ext, since the request carries
    // none. Both certificates last two days, enough for files made anew by each run.
    return openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                   + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                 QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=Tallyvane test authority"),
                                 QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                 QStringLiteral("-addext"),
                                 QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
           && openssl(QStringList{QStringLiteral("req")} + ecKey
                      + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                    QStringLiteral("-out"), QStringLiteral("server.csr"), QStringLiteral("-subj"),
                                    QStringLiteral("/CN=127.0.0.1")})
           && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                       QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
}

QSslCertificate TestCertificates::authority() const
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("ca.pem")),
                                                                          QSsl::Pem);
    // A missing or unreadable file gives a null certificate, which callers can detect with
    // isNull().
    return certificates.isEmpty() ? QSslCertificate() : certificates.first();
}
