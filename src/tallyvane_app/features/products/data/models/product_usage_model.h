#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One product issue to a work order, as the usage list gives it.
struct ProductUsageModel
{
    QString usageId;
    QString workOrderId;
    std::optional<QString> userNumber;
    std::optional<QString> userId;
    QString productId;
    std::optional<QString> product; // the product's name
    qint64 quantityIssued = 0;
    qint64 quantityReturned = 0;
    qint64 quantityUsed = 0;
    QDateTime usageDate; // as written: UTC with "Z", local without a zone
    std::optional<QString> notes;

    // Throws JsonError when a required value is missing, null or of another kind, or
    // the date does not parse.
    static ProductUsageModel fromJson(const Json &json);
    Json toJson() const;
};
