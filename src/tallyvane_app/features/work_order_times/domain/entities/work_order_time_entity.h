#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct WorkOrderTimeModel;

// A work-order time in the domain: the record's fields, with the user number and
// user id always present ("" when the service sent none).
struct WorkOrderTimeEntity
{
    std::optional<QString> timeId;
    QString operationNumber;
    QString workOrderId;
    QString userName;
    QString workOrderNumber;
    std::optional<qint64> workOrderNumberDigit;
    std::optional<QString> workOrderDescription;
    QString userNumber;
    QString userId;
    QString classificationId;
    QString classificationCode;
    std::optional<QString> classificationDescription;
    QString workCenterId;
    QString workCentreCode;
    QString workCenterName;
    std::optional<QString> workCenterDescription;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;
    std::optional<QString> batchNumber;
    std::optional<QString> batchId;

    static WorkOrderTimeEntity fromModel(const WorkOrderTimeModel &model);
};
