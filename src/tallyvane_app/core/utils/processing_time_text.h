#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The processing screens' reading of a record's ISO 8601 time: a missing, blank or
// unreadable text never breaks a row; it shows "-" and counts as missing.
class ProcessingTimeText
{
public:
    // Local "dd-MM-yyyy hh:mm AM", or "-".
    static QString display(const std::optional<QString> &iso);
    // The local time, or nothing for a missing, blank or unreadable text.
    static std::optional<QDateTime> local(const std::optional<QString> &iso);
};
