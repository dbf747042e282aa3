#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// The stand-in executable started on a free loopback port with a fresh database in a
// private folder; stopped when this goes.
class StandinProcess
{
public:
    // The password of every demo account the tests start with.
    static QString password();

    StandinProcess();
    ~StandinProcess();
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    // Starts the server with these extra arguments and waits for its listening line.
    bool start(const QStringList &extraArguments = {});
    // Stops the server and starts it again on the port it had, with its database as it is
    // now: rows written into the file meanwhile are seen, and tokens it gave stay valid.
    bool restart(const QStringList &extraArguments = {});
    void stop();
    // Ends the server at once, as a crash or kill -9 would, leaving its files as they are.
    void kill();

    QUrl origin() const { return m_origin; }
    QString databasePath() const;
    QString folder() const { return m_dir.path(); }
    qint64 processId() const { return m_process.processId(); }
    // What the server wrote to its standard output so far.
    QString output() const { return m_output; }
    // What the server logged to its standard error so far.
    QString log();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    QString m_log;
    QUrl m_origin;
};
