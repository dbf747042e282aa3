/*
 * Brings the server up in dependency order and then hands the thread to the Qt event loop. The
 * options are read first, the connection limit is lowered to what the process can hold open, and
 * the database is opened and seeded if it is new. Tokens, sign-in protection, routes and reader
 * threads are then built on that database, and the HTTP server is started on top of them. A
 * failure reported through fail ends the process with exit code 1 and one line on stderr.
 */
#include "auth/authenticator.h"
#include "auth/password_check_queue.h"
#include "auth/sign_in_throttle.h"
#include "auth/token_service.h"
#include "core/host_system.h"
#include "core/standin_http_server.h"
#include "seed/demo_seeder.h"
#include "standin_api.h"
#include "standin_options.h"
#include "storage/database.h"
#include "storage/read_workers.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <sodium.h>

#include <cstdio>
#include <optional>

namespace {

void say(const QString &line)
{
    // The flush matters when stdout is a pipe or a file: it is then block buffered, and the line
    // would sit unseen while the event loop runs.
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// std::exit does not unwind the stack, so the destructors of main's local objects do not run after
// a failure here.
[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "standin_server: %s\n", qPrintable(message));
    std::exit(1);
}

void printAccounts(const QList<OrganisationSeeder::Account> &accounts, bool generated)
{
    say(generated ? QStringLiteral("Demo accounts (their passwords are shown only this once):")
                  : QStringLiteral("Demo accounts (all with the password given):"));
    for (const auto &account : accounts) {
        // A negative width pads on the right, so names and roles line up in columns of 16; longer
        // values are not cut.
        QString line = QStringLiteral("  %1 %2").arg(account.userName, -16).arg(account.role, -16);
        if (generated)
            line += account.password;
        // Trimming removes the padding left after the role when no password follows, but takes the
        // indent too, so the indent is put back.
        say(line.trimmed().prepend(QStringLiteral("  ")));
    }
}

QSslConfiguration tlsConfiguration(const StandinOptions &options)
{
    QFile certFile(options.tlsCertificatePath);
    QFile keyFile(options.tlsKeyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the TLS certificate or key"));
    const QSslCertificate certificate(&certFile, QSsl::Pem);
    const QByteArray keyPem = keyFile.readAll();
    QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
    // The constructor must be told the algorithm, so the same bytes are tried as RSA first and as
    // an elliptic curve key when that gives a null key.
    if (key.isNull())
        key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        fail(QStringLiteral("the TLS certificate or key is not PEM"));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    return configuration;
}

// Raises the open-file limit as far as allowed and answers the connections it leaves room
// for: each takes three descriptors (the client and the two ends of its relay).
int connectionsTheFileLimitAllows()
{
    const std::optional<quint64> files = HostSystem::raiseOpenFileLimit();
    if (!files)
        return 100000;
    // No value and zero are separate answers: the first gives 100000 connections, the second 256.
    if (*files == 0)
        return 256;
    // Room for the database, the listener and the rest of the process.
    constexpr quint64 reserved = 64;
    // With 1024 files this gives (1024 - 64) / 3 = 320 connections; with 128 or fewer it gives 16.
    // The cap is applied before the cast, so the result fits an int.
    return *files > reserved * 2 ? int(qMin<quint64>((*files - reserved) / 3, 100000)) : 16;
}

} // namespace

int main(int argc, char *argv[])
{
    // Request and answer buffers above this size are mapped on their own, so they go back to
    // the system when freed instead of staying in the heap.
    HostSystem::mapLargeAllocations(128 * 1024);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("standin_server"));
    // A positive result means the library was already initialised, so only a negative one is a
    // failure.
    if (sodium_init() < 0)
        fail(QStringLiteral("libsodium failed to start"));
    StandinOptions options = StandinOptions::parse(app.arguments());
    options.limits.maxConnections = qMin(options.limits.maxConnections, connectionsTheFileLimitAllows());

    Database database(options.databasePath);
    if (database.isNew()) {
        DemoSeeder::Options seed;
        seed.password = options.demoPassword;
        seed.withDemoRecords = options.withDemoRecords;
        say(QStringLiteral("Created the demo database ") + options.databasePath);
        printAccounts(DemoSeeder::seed(database.sql(), seed), !options.demoPassword.has_value());
    }

    const TokenService tokens(database.signingKey(), options.tokenLifetimeSeconds);
    const Authenticator authenticator(database.sql(), tokens);
    SignInThrottle throttle(options.signInPauseMs, {}, options.throttleRecords);
    PasswordCheckQueue passwordChecks(2, options.signInQueue);
    const StandinApi api(database.sql(), tokens, throttle, passwordChecks);
    // The optional lets the workers be built inside the try block and still live until main ends.
    std::optional<ReadWorkers> readers;
    try {
        readers.emplace(database, options.readThreads);
    } catch (const SqlFailure &failure) {
        fail(QString::fromUtf8(failure.what()));
    }
    // The server keeps references to the router and the authenticator and a pointer to the
    // readers, so all three are declared before it and destroyed after it.
    StandinHttpServer server(api.router(), authenticator, &*readers);

    const bool tls = !options.tlsCertificatePath.isEmpty();
    // Loopback only: the stand-in is for trying the client on this machine.
    const quint16 port = server.start(QHostAddress::LocalHost, options.port,
                                      tls ? std::optional(tlsConfiguration(options)) : std::nullopt,
                                      options.limits);
    if (port == 0)
        fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options.port));
    say(QStringLiteral("Listening on %1://127.0.0.1:%2")
            .arg(tls ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(port));
    return app.exec();
}
