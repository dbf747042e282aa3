#pragma once

#include <QString>

#include <exception>

class QLoggingCategory;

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
    // The feature's category of the console lines ("tallyvane.records" when none).
    const QLoggingCategory &(*category)() = nullptr;
    // A reply of the wrong kind (a text where a record belongs, or the reverse) fails
    // without a console line; by default it is a parse failure and written.
    bool quietOtherReplies = false;

    // base + "/" + tail
    QString path(const QString &tail) const { return base + QLatin1Char('/') + tail; }

    void report(const QString &message, const std::exception &error) const;
};
