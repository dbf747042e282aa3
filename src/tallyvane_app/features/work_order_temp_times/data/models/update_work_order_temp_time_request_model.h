#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

// The body of the update of one processing time.
struct UpdateWorkOrderTempTimeRequestModel
{
    QString workOrderNumber;
    QDateTime startDate;
    QDateTime endDate;
    QString classificationId;
    double hours = 0.0;
    double total = 0.0;
    double dailyTotal = 0.0;
    bool sent = false;

    // The dates go out as they are carried: local ones without a zone designator.
    Json toJson() const;
};
