#pragma once

#include <QString>

#include <optional>

struct WorkOrderTempTimeModel;

// A processing time in the domain: the record's fields as the service gave them.
struct WorkOrderTempTimeEntity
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

    static WorkOrderTempTimeEntity fromModel(const WorkOrderTempTimeModel &model);
};
