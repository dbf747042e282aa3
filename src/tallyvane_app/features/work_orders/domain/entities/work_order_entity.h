/*
 * Holds a work order for the domain layer, with the model type only forward-declared to keep the
 * JSON code out of this header.
 */
#pragma once

#include <QString>

#include <optional>

struct WorkOrderModel;

struct WorkOrderEntity
{
    std::optional<QString> workOrderId;
    QString number;
    qint64 numberDigit = 0;
    std::optional<QString> description;
    QString companyId;

    static WorkOrderEntity fromModel(const WorkOrderModel &model);
};
