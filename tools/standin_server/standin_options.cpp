#include "standin_options.h"

#include "auth/password_rules.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "standin_server: %s\n", qPrintable(message));
    std::exit(2);
}

} // namespace

StandinOptions StandinOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The Tallyvane stand-in back end: the client's API on 127.0.0.1, backed by SQLite.\n"
                       "\n"
                       "It enforces:\n"
                       "  - request heads up to 64 KiB and bodies up to 1 MiB, refused from the declared\n"
                       "    length, or as a chunked body passes the limit, before the body is read;\n"
                       "  - a signed, unexpired token of an unlocked account on every endpoint but sign-in\n"
                       "    and the reset; a password change or reset ends the account's earlier tokens;\n"
                       "  - no user acts on an account or a role ranked above their own;\n"
                       "  - the client's password rules on every new password and on --demo-password;\n"
                       "  - after 5 failed sign-ins for a user name, or 20 from one address, a pause\n"
                       "    (--sign-in-pause) that doubles with each further failure, logged;\n"
                       "  - a database file and WAL readable by their owner only."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1; 0 picks a free one."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("SQLite file; created and seeded when new."),
                                      QStringLiteral("file"));
    const QCommandLineOption cert(QStringLiteral("tls-cert"),
                                  QStringLiteral("PEM certificate; serve HTTPS with --tls-key."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("tls-key"), QStringLiteral("PEM private key of the certificate."),
                                 QStringLiteral("file"));
    const QCommandLineOption password(QStringLiteral("demo-password"),
                                      QStringLiteral("Password of every demo account of a new database."),
                                      QStringLiteral("password"));
    const QCommandLineOption passwordFile(
        QStringLiteral("demo-password-file"),
        QStringLiteral("File whose first line is the password of every demo account."), QStringLiteral("file"));
    const QCommandLineOption noRecords(
        QStringLiteral("no-demo-records"),
        QStringLiteral("Seed a new database with the accounts only, without demo records."));
    const QCommandLineOption lifetime(QStringLiteral("token-lifetime"),
                                      QStringLiteral("Seconds a sign-in token stays valid."),
                                      QStringLiteral("seconds"), QStringLiteral("43200"));
    const QCommandLineOption pause(
        QStringLiteral("sign-in-pause"),
        QStringLiteral("Seconds a user name or address is first refused after too many failed "
                       "sign-ins; the pause doubles with each further failure."),
        QStringLiteral("seconds"), QStringLiteral("30"));
    parser.addOptions({port, database, cert, key, password, passwordFile, noRecords, lifetime, pause});
    parser.process(arguments);

    StandinOptions options;
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535)
        fail(QStringLiteral("--port takes a number from 0 to 65535"));
    options.port = quint16(portNumber);
    options.databasePath = parser.value(database);
    if (options.databasePath.isEmpty())
        fail(QStringLiteral("--database is required"));
    options.tlsCertificatePath = parser.value(cert);
    options.tlsKeyPath = parser.value(key);
    if (options.tlsCertificatePath.isEmpty() != options.tlsKeyPath.isEmpty())
        fail(QStringLiteral("--tls-cert and --tls-key go together"));
    if (parser.isSet(password))
        options.demoPassword = parser.value(password);
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read ") + file.fileName());
        options.demoPassword = QString::fromUtf8(file.readLine()).trimmed();
    }
    if (options.demoPassword) {
        const QStringList failed = PasswordRules::failures(*options.demoPassword);
        if (!failed.isEmpty())
            fail(QStringLiteral("the demo password breaks the password rules: ")
                 + failed.join(QStringLiteral("; ")));
    }
    options.withDemoRecords = !parser.isSet(noRecords);
    options.tokenLifetimeSeconds = parser.value(lifetime).toLongLong(&ok);
    if (!ok || options.tokenLifetimeSeconds < 0)
        fail(QStringLiteral("--token-lifetime takes a number of seconds"));
    const double pauseSeconds = parser.value(pause).toDouble(&ok);
    if (!ok || pauseSeconds <= 0 || pauseSeconds > 3600)
        fail(QStringLiteral("--sign-in-pause takes a number of seconds up to 3600"));
    options.signInPauseMs = qint64(pauseSeconds * 1000);
    return options;
}
