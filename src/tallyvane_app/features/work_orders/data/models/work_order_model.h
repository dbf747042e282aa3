#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// A work order as the service sends it.
struct WorkOrderModel
{
    std::optional<QString> workOrderId;
    QString number; // the number users know the work order by
    qint64 numberDigit = 0;
    std::optional<QString> description;
    QString companyId;

    // Throws JsonError when "number", "numberDigit" or "companyId" is missing, or any
    // key holds a value of another kind.
    static WorkOrderModel fromJson(const Json &json);
    Json toJson() const;
};
