#include "standin_server/standin_process.h"

#include <QCoreApplication>
#include <QtTest>

#include <csignal>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <signal.h>
#endif

namespace {
// Set in a copy of this test started as the parent that dies without cleaning up.
const char *const crashingParent = "TALLYVANE_STANDIN_CRASHING_PARENT";

// Starts the server, tells its process id and dies the way a crashed test does.
int runCrashingParent(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    StandinProcess standin;
    if (!standin.start())
        return 2;
    std::printf("%lld\n", static_cast<long long>(standin.processId()));
    std::fflush(stdout);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

#ifdef Q_OS_LINUX
bool isAlive(qint64 pid)
{
    // A zombie still answers kill(0); its state in /proc tells it has ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}
#endif
} // namespace

class TestStandinProcess : public QObject
{
    Q_OBJECT
private slots:
    void serverEndsWithACrashedParent();
};

void TestStandinProcess::serverEndsWithACrashedParent()
{
#ifndef Q_OS_LINUX
    QSKIP("relies on the parent-death signal of Linux");
#else
    QProcess parent;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(crashingParent), QStringLiteral("1"));
    parent.setProcessEnvironment(env);
    parent.setProcessChannelMode(QProcess::SeparateChannels);
    parent.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(parent.waitForFinished(40000));
    QCOMPARE(parent.exitStatus(), QProcess::CrashExit);
    bool ok = false;
    const qint64 server = QString::fromLatin1(parent.readAllStandardOutput()).trimmed().toLongLong(&ok);
    QVERIFY2(ok && server > 0, parent.readAllStandardError().constData());
    // A failure must not leave the server behind either.
    const auto cleanup = qScopeGuard([server] {
        if (isAlive(server))
            ::kill(pid_t(server), SIGKILL);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!isAlive(server), 10000);
#endif
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(crashingParent))
        return runCrashingParent(argc, argv);
    QCoreApplication app(argc, argv);
    TestStandinProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_standin_process.moc"
