/*
 * Checks through the API how the server treats new passwords and the tokens issued under old ones,
 * then looks at the permissions of its database files on disk. The password tests work on fresh
 * accounts, since a successful change or reset leaves an account with another password. The
 * administrator's token, fetched once in the setup, authorises creating them and asking for reset
 * tokens. The file tests also use a second server, which is killed, has its files opened to others
 * and is restarted when a row first needs it.
 */
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <string_view>

using Json = StandinClient::Json;

namespace {

// Meets each rule itself (13 characters, a capital, a digit, special characters), so creating an
// account with it never fails on the password.
const QString startPassword = QStringLiteral("Start-pass-1!");

// Collects the "message" of each entry under "errors", in the order of the reply. A body without
// that key gives an empty list, and an entry without a message gives an empty text, so a
// comparison still notices it.
QStringList errorMessages(const StandinClient::Reply &reply)
{
    QStringList messages;
    const Json body = reply.json();
    if (body.is_object() && body.contains("errors"))
        for (const Json &error : body["errors"])
            messages << QString::fromStdString(error.value("message", std::string()));
    return messages;
}

} // namespace

// The password rules of the client's forms, held on the service for every new password; the
// tokens a password change or reset ends; the private database files.
class TstStandinPasswords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newPasswordsFollowTheRules_data();
    void newPasswordsFollowTheRules();
    void tokensEndWithThePassword_data();
    void tokensEndWithThePassword();
    void databaseFilesArePrivate_data();
    void databaseFilesArePrivate();

private:
    // A new Guest account with the start password; answers its user name.
    QString newAccount();

    StandinProcess m_server;
    // Created by the first row that needs a restarted server and then kept for the others.
    std::unique_ptr<StandinProcess> m_restarted;
    QString m_adminToken;
    // Numbers the user names, so that no two rows ask for the same one. It is shared by newAccount
    // and the "create" rows, which use different prefixes.
    int m_accounts = 0;
};

void TstStandinPasswords::initTestCase()
{
    QVERIFY(m_server.start({QStringLiteral("--no-demo-records")}));
    StandinClient client(m_server.origin());
    m_adminToken = QString::fromStdString(
        client.signIn(QStringLiteral("admin"), StandinProcess::password())["token"].get<std::string>());
}

QString TstStandinPasswords::newAccount()
{
    const QString userName = QStringLiteral("pw.user%1").arg(++m_accounts);
    StandinClient admin(m_server.origin());
    admin.setToken(m_adminToken);
    const StandinClient::Reply created = admin.post(QStringLiteral("/api/Users/api/users"),
                                                    {{"username", userName.toStdString()},
                                                     {"password", startPassword.toStdString()},
                                                     {"conformPassword", startPassword.toStdString()},
                                                     {"firstName", "Pat"},
                                                     {"role", "Guest"}});
    // QVERIFY cannot be used in a function that returns a value, so a failure is only logged here.
    // The caller notices it when it tries to use the account.
    if (created.status != 200)
        qWarning("cannot create %s: %s", qPrintable(userName), created.body.constData());
    return userName;
}

void TstStandinPasswords::newPasswordsFollowTheRules_data()
{
    QTest::addColumn<QString>("request"); // "create", "reset" or "change"
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    // Compared as a whole list, so the messages must arrive in this order with none missing or
    // added.
    QTest::addColumn<QStringList>("failures"); // empty: accepted

    const QString length = QStringLiteral("Password must be at least 8 characters long");
    const QString upper = QStringLiteral("Password must contain at least 1 uppercase letter");
    const QString digit = QStringLiteral("Password must contain at least 1 number");
    const QString special = QStringLiteral("Password must contain at least 1 special character");
    const QString mismatch = QStringLiteral("Passwords do not match");

    // Uses the password as its own confirmation, so these rows can fail on the rules but not on a
    // mismatch.
    auto row = [](const char *name, const char *request, const QString &password, const QStringList &failures) {
        QTest::newRow(name) << QString::fromLatin1(request) << password << password << failures;
    };
    // Breaks four rules at once and expects four messages: the check must not stop at the first
    // failure.
    row("create, three lower-case letters", "create", QStringLiteral("abc"), {length, upper, digit, special});
    row("create, empty", "create", QString(), {length, upper, digit, special});
    row("create, no special character", "create", QStringLiteral("Abcdefgh1"), {special});
    // One character short of the minimum, with the other rules met.
    row("create, seven characters", "create", QStringLiteral("Abcde1!"), {length});
    row("create, no upper-case letter", "create", QStringLiteral("abcdefg1!"), {upper});
    // The accented capital is an upper-case letter in Unicode, yet it does not satisfy the rule.
    // The text has nine characters, a digit and a special character, so nothing else can fail.
    row("create, accented capital only", "create", QStringLiteral("\u00c9bcdefg1!"), {upper});
    row("create, no digit", "create", QStringLiteral("Abcdefgh!"), {digit});
    // The quotation mark must also survive the escaping in the JSON body.
    row("create, double quotation mark", "create", QStringLiteral("Abcdefg1\""), {});
    row("create, every rule met", "create", QStringLiteral("Good-pass-7{"), {});
    // Each special character the client's form counts, so that no password it takes is refused.
    for (const char c : std::string_view("!@#$%^&*(),.?\":{}|<>")) {
        QTest::addRow("create, special character %c", c)
            << "create" << QStringLiteral("Abcdefg1") + QLatin1Char(c)
            << QStringLiteral("Abcdefg1") + QLatin1Char(c) << QStringList{};
    }
    // The two texts differ in the last character alone and each meets the rules, which leaves the
    // mismatch as the one message.
    QTest::newRow("create, confirmation differs") << "create"
                                                  << "Good-pass-7{"
                                                  << "Good-pass-7}" << QStringList{mismatch};
    row("reset, one letter", "reset", QStringLiteral("a"), {length, upper, digit, special});
    row("reset, every rule met", "reset", QStringLiteral("Reset-pass-3?"), {});
    row("change, no digit", "change", QStringLiteral("Change-pass!"), {digit});
    row("change, every rule met", "change", QStringLiteral("Change-pass-4|"), {});
}

// Sends the same kind of password through one of three endpoints and expects the same rules from
// each. A "create" row tests the request that makes the account, while the other two first need an
// account with the valid start password.
void TstStandinPasswords::newPasswordsFollowTheRules()
{
    QFETCH(QString, request);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, failures);

    StandinClient admin(m_server.origin());
    admin.setToken(m_adminToken);
    StandinClient::Reply reply;
    if (request == QLatin1String("create")) {
        reply = admin.post(QStringLiteral("/api/Users/api/users"),
                           {{"username", QStringLiteral("pw.new%1").arg(++m_accounts).toStdString()},
                            {"password", password.toStdString()},
                            {"conformPassword", confirmation.toStdString()},
                            {"firstName", "Pat"},
                            {"role", "Guest"}});
    } else if (request == QLatin1String("reset")) {
        const QString userName = newAccount();
        // The administrator asks for the reset token, and the body of the answer is the token
        // itself, not a JSON object.
        const std::string token = admin
                                      .post(QStringLiteral("/api/Authentication/forgotPassword"),
                                            {{"userName", userName.toStdString()}})
                                      .body.toStdString();
        // Sent by a client without a session: the reset token takes the place of a sign-in.
        reply = StandinClient(m_server.origin())
                    .post(QStringLiteral("/api/Authentication/resetPassword"),
                          {{"userName", userName.toStdString()},
                           {"token", token},
                           {"newPassword", password.toStdString()},
                           {"conformPassword", confirmation.toStdString()}});
    } else {
        // The user changes the password in their own session and has to give the current one as
        // well.
        StandinClient user(m_server.origin());
        user.signIn(newAccount(), startPassword);
        reply = user.post(QStringLiteral("/api/User/changePassword"),
                          {{"currentPassword", startPassword.toStdString()},
                           {"newPassword", password.toStdString()},
                           {"conformPassword", confirmation.toStdString()}});
    }

    if (failures.isEmpty()) {
        // Shows the body of the reply on failure, which names the rule that refused the password.
        QVERIFY2(reply.status == 200, reply.body.constData());
    } else {
        QCOMPARE(reply.status, 400);
        QCOMPARE(errorMessages(reply), failures);
    }
}

void TstStandinPasswords::tokensEndWithThePassword_data()
{
    QTest::addColumn<bool>("byReset"); // else changed by the user
    QTest::newRow("changed by the user") << false;
    QTest::newRow("reset by an administrator") << true;
}

void TstStandinPasswords::tokensEndWithThePassword()
{
    QFETCH(bool, byReset);
    const QString userName = newAccount();
    const QString newPassword = QStringLiteral("Later-pass-5!");
    StandinClient user(m_server.origin());
    QVERIFY(user.signIn(userName, startPassword).contains("token"));
    // A second session of the same account. It takes no part in the change, so it shows whether
    // tokens issued earlier end with the password.
    StandinClient otherSession(m_server.origin());
    QVERIFY(otherSession.signIn(userName, startPassword).contains("token"));
    // Proves that the token works before the change. Without this, the 401 further down could have
    // another cause.
    QCOMPARE(otherSession.get(QStringLiteral("/api/User")).status, 200);

    if (byReset) {
        StandinClient admin(m_server.origin());
        admin.setToken(m_adminToken);
        const std::string token = admin
                                      .post(QStringLiteral("/api/Authentication/forgotPassword"),
                                            {{"userName", userName.toStdString()}})
                                      .body.toStdString();
        QCOMPARE(StandinClient(m_server.origin())
                     .post(QStringLiteral("/api/Authentication/resetPassword"),
                           {{"userName", userName.toStdString()},
                            {"token", token},
                            {"newPassword", newPassword.toStdString()},
                            {"conformPassword", newPassword.toStdString()}})
                     .status,
                 200);
    } else {
        QCOMPARE(user.post(QStringLiteral("/api/User/changePassword"),
                           {{"currentPassword", startPassword.toStdString()},
                            {"newPassword", newPassword.toStdString()},
                            {"conformPassword", newPassword.toStdString()}})
                     .status,
                 200);
    }

    // The token has not been altered, so its refusal comes from the new password.
    const StandinClient::Reply stale = otherSession.get(QStringLiteral("/api/User"));
    QCOMPARE(stale.status, 401);
    QVERIFY(!stale.errorMessage().isEmpty());
    // The account itself stays usable: signing in with the new password gives a token that is
    // accepted.
    QVERIFY(user.signIn(userName, newPassword).contains("token"));
    QCOMPARE(user.get(QStringLiteral("/api/User")).status, 200);
}

void TstStandinPasswords::databaseFilesArePrivate_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("loosenedBeforeRestart");
    // Gives six rows: the three files of the fresh server, then the same three after the restart.
    for (const bool restarted : {false, true}) {
        const char *when = restarted ? ", opened to others before a restart" : "";
        QTest::addRow("database%s", when) << "" << restarted;
        QTest::addRow("write-ahead log%s", when) << "-wal" << restarted;
        QTest::addRow("shared memory index%s", when) << "-shm" << restarted;
    }
}

void TstStandinPasswords::databaseFilesArePrivate()
{
    QFETCH(QString, suffix);
    QFETCH(bool, loosenedBeforeRestart);
    // The default is the server from the setup, still running with the permissions it gave its
    // files.
    StandinProcess *server = &m_server;
    if (loosenedBeforeRestart) {
        if (!m_restarted) {
            // Killed, so the -wal and -shm files are left behind for the next start to reuse.
            m_restarted = std::make_unique<StandinProcess>();
            QVERIFY(m_restarted->start({QStringLiteral("--no-demo-records")}));
            m_restarted->kill();
            // The empty suffix stands for the database file itself.
            for (const char *side : {"", "-wal", "-shm"}) {
                QFile file(m_restarted->databasePath() + QLatin1String(side));
                // Adds read access for the group and for others to the existing permissions, so
                // that the next start has something to take back.
                QVERIFY2(file.setPermissions(file.permissions() | QFile::ReadGroup | QFile::ReadOther),
                         qPrintable(file.fileName()));
            }
            // The restart must tighten files that already exist, not merely create new ones with
            // the right permissions.
            QVERIFY(m_restarted->start());
        }
        server = m_restarted.get();
    }
    const QFileInfo file(server->databasePath() + suffix);
    // SQLite normally removes the -wal and -shm files when the last connection closes, so they are
    // looked at while the server runs. A missing file must fail here, as it would otherwise report
    // no permissions and pass the next check.
    QVERIFY2(file.exists(), qPrintable(file.filePath()));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // Keeps only the group and other bits. One of them left set is enough to fail.
    QCOMPARE(file.permissions() & others, QFile::Permissions());
    // Guards against the opposite mistake, a file that not even its owner can read.
    QVERIFY(file.permissions().testFlag(QFile::ReadOwner));
}

QTEST_MAIN(TstStandinPasswords)
#include "tst_standin_passwords.moc"
