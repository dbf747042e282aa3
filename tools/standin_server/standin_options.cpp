/*
 * Turns the command line into a StandinOptions or ends the process with a message, so a caller
 * that gets a result holds values that passed the checks here. The options are declared with their
 * defaults as text, parsed in one go, then converted and range-checked one after another. The
 * first bad value stops the run, and later ones are not reported. Times given in seconds leave as
 * milliseconds, except the token lifetime, and the buffer limit leaves as bytes.
 */
#include "standin_options.h"

#include "auth/password_rules.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

// Being noreturn, it lets the checks below go straight on to use the value without an else branch.
// The exit code 2 is the same for each refusal made here.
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
                       "  - a request head whole within --head-timeout, and no client silent, or not\n"
                       "    reading its answers, past --idle-timeout; a TLS handshake within\n"
                       "    --tls-handshake-timeout;\n"
                       "  - at most --max-connections open, --max-connections-per-address from one\n"
                       "    address, and --buffer-limit MiB held for all of them together;\n"
                       "  - one request of a connection at a time; sign-in password checks off the\n"
                       "    serving thread, at most --sign-in-queue waiting;\n"
                       "  - requests that only read answered on --read-threads threads beside the\n"
                       "    writes, which run one at a time;\n"
                       "  - the database file, its WAL and shared-memory files readable by their\n"
                       "    owner only, set at every start."));
    parser.addHelpOption();
    // Defaults are text because they pass through the same conversion and checks as typed values.
    // They replace the initial values of StandinOptions, so a default changed here should be
    // changed there too: 43200 seconds here is 12 * 60 * 60 there, and 30 seconds is 30 * 1000 ms.
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1; 0 picks a free one."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    // Has no default, so a missing path shows up as an empty value and is refused after parsing.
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
    // Takes no value name, which makes it a plain flag: only its presence is read.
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
    const QCommandLineOption headTimeout(QStringLiteral("head-timeout"),
                                         QStringLiteral("Seconds a request head may take to arrive."),
                                         QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption idleTimeout(
        QStringLiteral("idle-timeout"),
        QStringLiteral("Seconds a connection may stay silent, or leave its answers unread."),
        QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption handshakeTimeout(QStringLiteral("tls-handshake-timeout"),
                                              QStringLiteral("Seconds a TLS handshake may take."),
                                              QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption maxConnections(QStringLiteral("max-connections"),
                                            QStringLiteral("Connections open at once, in all."),
                                            QStringLiteral("count"), QStringLiteral("512"));
    const QCommandLineOption maxPerAddress(QStringLiteral("max-connections-per-address"),
                                           QStringLiteral("Connections open at once from one address."),
                                           QStringLiteral("count"), QStringLiteral("128"));
    const QCommandLineOption bufferLimit(
        QStringLiteral("buffer-limit"),
        QStringLiteral("MiB of requests and unread answers held for all connections together."),
        QStringLiteral("MiB"), QStringLiteral("64"));
    const QCommandLineOption signInQueue(QStringLiteral("sign-in-queue"),
                                         QStringLiteral("Sign-ins that may wait for their password check."),
                                         QStringLiteral("count"), QStringLiteral("64"));
    const QCommandLineOption throttleRecords(
        QStringLiteral("throttle-records"),
        QStringLiteral("User names, and addresses, whose failed sign-ins are remembered."),
        QStringLiteral("count"), QStringLiteral("10000"));
    const QCommandLineOption readThreads(
        QStringLiteral("read-threads"),
        QStringLiteral("Threads that answer requests that only read, each with its own database connection."),
        QStringLiteral("count"), QStringLiteral("4"));
    // An option must be in this list to be recognised; declaring it above is not enough.
    parser.addOptions({port, database, cert, key, password, passwordFile, noRecords, lifetime, pause, headTimeout,
                       idleTimeout, handshakeTimeout, maxConnections, maxPerAddress, bufferLimit, signInQueue,
                       throttleRecords, readThreads});
    // Ends the process by itself on an unknown option, a missing value or --help, so the code
    // below sees only a well-formed command line.
    parser.process(arguments);

    StandinOptions options;
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // The range is checked before the cast to 16 bits, where 65536 would wrap to 0 and quietly
    // mean any free port. Text such as "abc" or "-1" fails the conversion and leaves ok false.
    if (!ok || portNumber > 65535)
        fail(QStringLiteral("--port takes a number from 0 to 65535"));
    options.port = quint16(portNumber);
    options.databasePath = parser.value(database);
    if (options.databasePath.isEmpty())
        fail(QStringLiteral("--database is required"));
    options.tlsCertificatePath = parser.value(cert);
    options.tlsKeyPath = parser.value(key);
    // The two tests differ exactly when one path is given without the other. Both given or both
    // empty passes, the latter meaning no TLS files.
    if (options.tlsCertificatePath.isEmpty() != options.tlsKeyPath.isEmpty())
        fail(QStringLiteral("--tls-cert and --tls-key go together"));
    // Asks isSet rather than testing for empty text, so an option left out keeps demoPassword
    // unset, while an empty password typed on purpose is set and goes through the rules.
    if (parser.isSet(password))
        options.demoPassword = parser.value(password);
    // Read after --demo-password, so the file wins when both are given.
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read ") + file.fileName());
        // readLine keeps the line break, which trimmed removes. It also removes spaces at both
        // ends, so a password in a file cannot begin or end with one. Further lines are ignored.
        options.demoPassword = QString::fromUtf8(file.readLine()).trimmed();
    }
    // One check for both sources. Without either option there is no password to check, and the
    // caller sees an unset optional.
    if (options.demoPassword) {
        const QStringList failed = PasswordRules::failures(*options.demoPassword);
        if (!failed.isEmpty())
            fail(QStringLiteral("the demo password breaks the password rules: ")
                 + failed.join(QStringLiteral("; ")));
    }
    options.withDemoRecords = !parser.isSet(noRecords);
    options.tokenLifetimeSeconds = parser.value(lifetime).toLongLong(&ok);
    // 0 is accepted here, unlike in the timeouts and counts below. Only whole seconds convert, so
    // "1.5" is refused.
    if (!ok || options.tokenLifetimeSeconds < 0)
        fail(QStringLiteral("--token-lifetime takes a number of seconds"));
    const double pauseSeconds = parser.value(pause).toDouble(&ok);
    if (!ok || pauseSeconds <= 0 || pauseSeconds > 3600)
        fail(QStringLiteral("--sign-in-pause takes a number of seconds up to 3600"));
    // Multiplied before the cast so that fractions survive: 1.5 seconds become 1500 ms.
    options.signInPauseMs = qint64(pauseSeconds * 1000);

    // Shared by the three connection timeouts. The option object is passed in so that the message
    // can name it.
    const auto milliseconds = [&](const QCommandLineOption &option) {
        bool valid = false;
        const double seconds = parser.value(option).toDouble(&valid);
        if (!valid || !(seconds > 0) || seconds > 3600)
            fail(QStringLiteral("--%1 takes a number of seconds up to 3600").arg(option.names().first()));
        // The cast cuts towards zero, so 0.0004 seconds would become 0 ms; the lower bound keeps
        // it at 1. At the top, 3600 seconds give 3600000, well within an int.
        return qMax(1, int(seconds * 1000));
    };
    // Both bounds are inclusive, and 0 is refused, so none of these limits can be switched off by
    // setting it to 0. A number too large for an int fails the conversion and gets the same
    // message as one above most.
    const auto count = [&](const QCommandLineOption &option, int most) {
        bool valid = false;
        const int value = parser.value(option).toInt(&valid);
        if (!valid || value < 1 || value > most)
            fail(QStringLiteral("--%1 takes a number from 1 to %2").arg(option.names().first()).arg(most));
        return value;
    };
    options.limits.connection.headTimeoutMs = milliseconds(headTimeout);
    options.limits.connection.idleTimeoutMs = milliseconds(idleTimeout);
    options.limits.connection.handshakeTimeoutMs = milliseconds(handshakeTimeout);
    options.limits.maxConnections = count(maxConnections, 100000);
    options.limits.maxConnectionsPerAddress = count(maxPerAddress, 100000);
    // Widened to 64 bits before multiplying: the default 64 MiB is 67108864 bytes, but the largest
    // allowed value, 65536 MiB, is 68719476736 and would overflow an int.
    options.limits.maxBufferedBytes = qint64(count(bufferLimit, 65536)) * 1024 * 1024;
    options.signInQueue = count(signInQueue, 100000);
    options.throttleRecords = count(throttleRecords, 10000000);
    // Held to a much lower bound than the other counts because each thread also opens a database
    // connection.
    options.readThreads = count(readThreads, 64);
    return options;
}
