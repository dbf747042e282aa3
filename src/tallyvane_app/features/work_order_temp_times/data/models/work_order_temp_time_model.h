#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// A processing time as the service sends it. Never sent back, so it has no writer.
struct WorkOrderTempTimeModel
{
    QString tempTimeId;
    QString userId;
    QString operationNumber;
    std::optional<QString> userName;
    std::optional<QString> userNumber;
    QString workOrderId;
    QString workOrderNumber;
    int workOrderNumberDigit = 0;
    QString operatorId;
    QString operatorNumber;
    int operatorNumberDigit = 0;
    QString classificationId;
    QString classificationCode;
    std::optional<QString> classificationDescription;
    QString workCenterId;
    QString workCentreCode;
    QString workCenterName;
    std::optional<QString> workCenterDescription;
    std::optional<QString> startTime;
    std::optional<QString> startRecordId;
    std::optional<QString> startReaderId;
    std::optional<QString> endTime;
    std::optional<QString> endRecordId;
    std::optional<QString> endReaderId;
    double hours = 0.0;
    double total = 0.0;
    double dailyTotal = 0.0;
    bool sent = false;
    std::optional<QString> sendTime;
    bool converted = false;

    // Absent or null keys take their defaults; a value of the wrong type throws JsonError.
    static WorkOrderTempTimeModel fromJson(const Json &json);
};
