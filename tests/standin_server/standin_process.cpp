/*
 * Runs the server executable as a child process and learns its address from the line it prints.
 * start() returns only once that line has been seen, so the origin is usable after it returned
 * true. Standard output is gathered for this search and standard error is kept apart for log().
 * The database lies in a temporary folder that lives as long as the object, which lets restart()
 * continue with the same data.
 */
#include "standin_server/standin_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

QString StandinProcess::password()
{
    return QStringLiteral("Test-pass-42!");
}

StandinProcess::StandinProcess()
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setReadChannel(QProcess::StandardOutput);
#ifdef Q_OS_LINUX
    // A test that crashes never reaches stop(): the server goes with it instead of
    // lingering on its port. Runs in the child between fork and exec.
    const pid_t parent = ::getpid();
    // The parent's id is captured before the fork, as getpid() in the child would give the child's
    // own. Linux ties this signal to the thread that started the child, so that thread must
    // outlive the server.
    m_process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1); // the parent died before the request took hold
    });
#endif
}

// Ends the server before the members go, so that it no longer uses the database when the temporary
// folder is removed.
StandinProcess::~StandinProcess()
{
    stop();
}

QString StandinProcess::databasePath() const
{
    return m_dir.filePath(QStringLiteral("standin.db"));
}

// Needs the executable's path in the environment. After a false result from the timeout the
// process may still run, until stop() or the destructor ends it.
bool StandinProcess::start(const QStringList &extraArguments)
{
    const QString program = qEnvironmentVariable("TALLYVANE_STANDIN_SERVER");
    if (program.isEmpty()) {
        qWarning("TALLYVANE_STANDIN_SERVER is not set");
        return false;
    }
    QStringList arguments = {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                             databasePath()};
    // The built-in password is passed only when the caller names no password file.
    if (!extraArguments.contains(QStringLiteral("--demo-password-file")))
        arguments << QStringLiteral("--demo-password") << password();
    arguments << extraArguments;
    m_output.clear();
    m_origin.clear();
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000))
        return false;

    static const QRegularExpression listening(QStringLiteral("Listening on (https?)://127\\.0\\.0\\.1:(\\d+)"));
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // A server that has exited ends the wait at once instead of using up the 30 seconds. A
        // wait that merely ran out while it still runs goes round to the deadline check.
        if (!m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))
            && m_process.state() != QProcess::Running)
            break;
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        const QRegularExpressionMatch match = listening.match(m_output);
        if (match.hasMatch()) {
            m_origin = QUrl(match.captured(1) + QStringLiteral("://127.0.0.1:") + match.captured(2));
            return true;
        }
    }
    qWarning("stand-in did not start: %s", m_process.readAllStandardError().constData());
    return false;
}

bool StandinProcess::restart(const QStringList &extraArguments)
{
    // Saved now because start() clears the origin. Without an earlier start the port is -1 and a
    // free one is chosen.
    const int port = m_origin.port();
    stop();
    // The later --port wins over start()'s own.
    return start(port > 0 ? QStringList{QStringLiteral("--port"), QString::number(port)} + extraArguments
                          : extraArguments);
}

QString StandinProcess::log()
{
    // Reading empties the channel, so the text is added to m_log. Unlike m_output, start() does
    // not clear it.
    m_log += QString::fromUtf8(m_process.readAllStandardError());
    return m_log;
}

void StandinProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

void StandinProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks for an orderly end first and forces it after five seconds, so a call can take about
    // ten.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
