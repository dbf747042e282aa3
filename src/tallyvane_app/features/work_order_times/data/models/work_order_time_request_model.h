#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

// One work-order time to create, as the service expects it.
struct WorkOrderTimeRequestModel
{
    QString operationNumber;
    QString workOrderNumber;
    QString classificationId;
    QString workCenterId;
    QString userNumber;
    QString userId;
    double hours = 0.0;
    double total = 0.0;
    double dailyTotal = 0.0;
    // Written as they are carried: a UTC value ends in "Z", a local one has no zone.
    QDateTime startTime;
    QDateTime endTime;

    // The service's own capitals ("workOrderNumber" alone is lower camel case).
    // Throws JsonError when a time is missing (invalid).
    Json toJson() const;
};
