#pragma once

#include "features/work_order_temp_times/domain/entities/work_order_temp_time_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct WorkOrderTempTimeEntity;

// One processing time as the tables, the export line and the edit flow work on it:
// the record's fields plus two local flags. Times are read once, with the record;
// their ISO 8601 texts go back out as they came.
struct WorkOrderTempTimeViewModel : WorkOrderTempTimeFields
{
    // A local edit or send-flag change the screen still highlights.
    bool isEdited = false;
    // The end time is the controller's default end time; the record had none.
    bool endTimeAutoFilled = false;

    static WorkOrderTempTimeViewModel fromEntity(const WorkOrderTempTimeEntity &entity);
    // Takes the entity's texts over instead of sharing them.
    static WorkOrderTempTimeViewModel fromEntity(WorkOrderTempTimeEntity &&entity);

    // The only fields a copy may change; an absent value keeps the old one, so no
    // copy can clear a field.
    struct Changes
    {
        std::optional<QString> classificationCode;
        std::optional<QString> classificationDescription;
        std::optional<QString> classificationId;
        std::optional<double> dailyTotal;
        std::optional<QString> endTime;
        std::optional<bool> endTimeAutoFilled;
        std::optional<double> hours;
        std::optional<bool> isEdited;
        std::optional<bool> sent;
        std::optional<QString> startTime;
        std::optional<double> total;
        std::optional<QString> workOrderNumber;
    };
    WorkOrderTempTimeViewModel copyWith(const Changes &changes = {}) const;

    bool hasNoEndTime() const;
    // A finished record of fewer than 8 hours is sent without asking: every load marks
    // it again, so its mark cannot be cleared. Not one the send would refuse: its 0 or
    // negative hours would be booked unseen.
    bool isAlwaysSent() const { return hours < 8.0 && !hasNoEndTime() && isBookable(); }
    // A work-order number, hours not negative, and an end after the start where both
    // times can be read; the send refuses a marked record without them.
    bool isBookable() const
    {
        return hours >= 0.0 && !QStringView(workOrderNumber).trimmed().isEmpty() && endsAfterStart();
    }
    // True when either time is missing or unreadable: that is for the steps that use them.
    bool endsAfterStart() const;
    // Local date-times; the start is now when missing, the end the start when missing.
    // Both throw std::invalid_argument for a text that is not ISO 8601.
    QDateTime formattedStartDate() const;
    QDateTime formattedEndDate() const;
    // "dd-MM-yyyy hh:mm AM" in local time, "-" when missing.
    QString formattedStartTime() const;
    QString formattedEndTime() const;
    QString formattedSendTime() const;

    QString effectiveOperationNumber() const;
    // The same without a copy, for as long as the row lives.
    QStringView effectiveOperationNumberView() const;
    // Whose daily total a row counts towards.
    static QString personKey(const WorkOrderTempTimeViewModel &row);
    // Elapsed whole minutes as hours with two decimals, never below 0.
    static double hoursBetween(const QDateTime &start, const QDateTime &end);
    // The same between two instants (ms since the epoch).
    static double hoursBetweenMs(qint64 startMs, qint64 endMs);
    static double roundHoursDisplay(double value);

    // A row without an end time ends at time (written as UTC), with its hours up to it.
    WorkOrderTempTimeViewModel applyDefaultEndTimeIfNull(const QDateTime &time) const;

    // Each person's day total (one decimal) on the row that starts first that local
    // day; every other row gets 0. Rows keep their order.
    // Works on the list it is given: hand it over (std::move) to spare a copy.
    static QList<WorkOrderTempTimeViewModel> withCalculatedTotals(QList<WorkOrderTempTimeViewModel> rows);

    friend bool operator==(const WorkOrderTempTimeViewModel &, const WorkOrderTempTimeViewModel &) = default;
};
