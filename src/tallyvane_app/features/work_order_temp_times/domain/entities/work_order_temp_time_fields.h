#pragma once

#include <QString>

#include <optional>

// The thirty fields of a processing time as the service keeps them, declared once
// for the wire model, the entity and the row.
struct WorkOrderTempTimeFields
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

    friend bool operator==(const WorkOrderTempTimeFields &, const WorkOrderTempTimeFields &) = default;
};
