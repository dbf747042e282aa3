#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A work-order time as the service sends it. Every key is read in lower camel case,
// else with a capital first letter; text keys accept any value in its text form.
struct WorkOrderTimeModel
{
    std::optional<QString> timeId;
    QString operationNumber;
    QString workOrderId;
    QString userName;
    QString workOrderNumber;
    std::optional<qint64> workOrderNumberDigit;
    std::optional<QString> workOrderDescription;
    std::optional<QString> userNumber;
    std::optional<QString> userId;
    QString classificationId;
    QString classificationCode;
    std::optional<QString> classificationDescription;
    QString workCenterId;
    QString workCentreCode;
    QString workCenterName;
    std::optional<QString> workCenterDescription;
    // As parsed: UTC when the text ends in "Z", local when it has no zone.
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    std::optional<QString> batchNumber;
    std::optional<QString> batchId;

    // Throws JsonError for a value that is not an object or a workOrderNumberDigit
    // that is not a whole number. A time that does not parse stays absent.
    static WorkOrderTimeModel fromJson(const Json &json);
    Json toJson() const;
};
