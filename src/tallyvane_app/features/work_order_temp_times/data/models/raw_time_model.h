#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A raw reader scan as the service sends it.
struct RawTimeModel
{
    QString tempTimeId;
    std::optional<QString> readerNumber;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> tradesPersonId;
    std::optional<QString> tradesPersonNumber;
    std::optional<QString> userId;
    std::optional<QString> workOrderNumber;
    std::optional<QString> operatorNumber;
    int operatorNumberDigit = 0;
    // UTC when the text names a zone, local otherwise; never converted.
    std::optional<QDateTime> time;
    std::optional<QString> type;

    // Throws JsonError for a value of the wrong type or a time that is not ISO 8601.
    static RawTimeModel fromJson(const Json &json);
};
