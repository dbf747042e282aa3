#pragma once

#include "core/gated_tcp_server.h"

#include <QString>

#include <optional>

// The command line of the stand-in.
struct StandinOptions
{
    quint16 port = 0;
    QString databasePath;
    QString tlsCertificatePath;
    QString tlsKeyPath;
    std::optional<QString> demoPassword;
    bool withDemoRecords = true;
    qint64 tokenLifetimeSeconds = 12 * 60 * 60;
    qint64 signInPauseMs = 30 * 1000;
    GatedTcpServer::Limits limits;
    int signInQueue = 64;
    int throttleRecords = 10000;
    int readThreads = 4;

    // Exits with a message on a malformed command line.
    static StandinOptions parse(const QStringList &arguments);
};
