#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A time as it travels: an ISO 8601 text that either names its zone or is local time.
// The stand-in runs on the client's own machine, so a zone-less text is read in the local
// zone both sides share, and is handed back in the form it came.
struct WireTime
{
    QString text;
    qint64 epochMs = 0;

    static std::optional<WireTime> parse(const QString &text);
    static WireTime fromUtc(const QDateTime &instant);
    static QString utcText(const QDateTime &instant);
};
