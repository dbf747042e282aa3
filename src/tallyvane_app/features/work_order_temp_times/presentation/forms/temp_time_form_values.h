#pragma once

#include <QDateTime>
#include <QString>

// What the edit form hands the controller on Save: its values as they stand.
// Times are local date-times.
struct TempTimeFormValues
{
    QString workOrderNumber;
    QDateTime startDate;
    QDateTime endDate;
    // The selected activity type.
    QString classificationId;
    QString classificationCode;
    QString classificationDescription;
    double hours = 0.0;
    bool sent = false;
};
