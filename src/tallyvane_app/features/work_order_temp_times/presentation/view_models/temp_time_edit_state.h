#pragma once

#include "features/work_order_temp_times/presentation/forms/temp_time_form_values.h"

#include <QDateTime>
#include <QString>

struct WorkOrderTempTimeViewModel;

// The values of the processing-time edit form and the rules that keep them
// consistent while the user types: an hours entry moves the end, a start or end
// entry recomputes the hours, and fewer than 8 hours tick Send (never untick it).
// Entries that cannot be read change nothing; each entry answers whether it did.
class TempTimeEditState
{
public:
    struct Activity
    {
        QString id;
        QString code;
        QString description;
        friend bool operator==(const Activity &, const Activity &) = default;
    };

    explicit TempTimeEditState(const WorkOrderTempTimeViewModel &row);

    // While the hours are still being typed (finished false) the end follows each
    // keystroke but Send is left alone: typing "10" passes through "1".
    bool enterHours(double hours, bool finished = true);
    bool enterHoursText(const QString &text, bool finished = true);
    // The hours entry is complete: the Send rule applies to what was typed.
    void finishHoursEntry() { applyAutoSendFromHours(); }
    bool enterStartText(const QString &text);
    bool enterEndText(const QString &text);
    void setStart(const QDateTime &start);
    void setEnd(const QDateTime &end);
    void setSent(bool sent) { m_sent = sent; }
    void setActivity(Activity activity) { m_activity = std::move(activity); }
    void setWorkOrderNumber(QString number) { m_workOrderNumber = std::move(number); }

    const QString &tradesPerson() const { return m_tradesPerson; }
    const QString &workCenterName() const { return m_workCenterName; }
    const QString &workOrderNumber() const { return m_workOrderNumber; }
    const Activity &activity() const { return m_activity; }
    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }
    double hours() const { return m_hours; }
    bool sent() const { return m_sent; }
    // Two decimals, as the hours field shows them.
    QString hoursText() const;

    TempTimeFormValues values() const;

private:
    void syncHoursFromDates();
    void applyAutoSendFromHours();

    QString m_tradesPerson;
    QString m_workCenterName;
    QString m_workOrderNumber;
    Activity m_activity;
    QDateTime m_start;
    QDateTime m_end;
    double m_hours = 0.0;
    bool m_sent = false;
};
