#pragma once

#include <QString>

#include <exception>

// Where a record feature's data source writes the failures it catches.
enum class RecordLog {
    console, // a warning line: the operation's message and the error
    logger, // the application's logger, at error level
};

// The service address of one record feature and the words of its console messages.
struct RecordApi
{
    QString base; // "/api/Classifications"
    QString archiveSegment = QStringLiteral("archive"); // some services capitalise it
    QString unarchiveSegment = QStringLiteral("unarchive");
    QString plural; // "Error fetching " + plural + ": "
    QString singular; // "Error creating " + singular + ": "
    RecordLog log = RecordLog::console;

    // base + "/" + tail
    QString path(const QString &tail) const { return base + QLatin1Char('/') + tail; }

    void report(const QString &message, const std::exception &error) const;
};
