#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

struct WorkOrderTimeEntity;

// One row of the work-order-times table.
struct WorkOrderTimeViewModel
{
    std::optional<QString> timeId;
    QString operationNumber;
    QString workOrderId;
    QString userName;
    QString workOrderNumber;
    std::optional<QString> classificationDescription;
    QString workCenterName;
    std::optional<QDateTime> startTime;
    std::optional<QDateTime> endTime;

    static WorkOrderTimeViewModel fromEntity(const WorkOrderTimeEntity &entity);

    // "dd MMM yyyy" over "HH:mm" on the workstation's clock; "—" when absent.
    QString formattedStart() const;
    QString formattedEnd() const;
    // Whole minutes from start to end (cut towards zero) over 60; 0 without both.
    double calculatedHours() const;
    QString formattedHours() const; // one decimal

    // Rows are the same record when id, operation and work order agree.
    friend bool operator==(const WorkOrderTimeViewModel &a, const WorkOrderTimeViewModel &b)
    {
        return a.timeId == b.timeId && a.operationNumber == b.operationNumber && a.workOrderId == b.workOrderId;
    }
    // Every field: a list keeps a row's control only while it shows the same.
    bool sameContent(const WorkOrderTimeViewModel &other) const
    {
        return *this == other && userName == other.userName && workOrderNumber == other.workOrderNumber
               && classificationDescription == other.classificationDescription
               && workCenterName == other.workCenterName && startTime == other.startTime
               && endTime == other.endTime;
    }
};

size_t qHash(const WorkOrderTimeViewModel &row, size_t seed = 0) noexcept;
