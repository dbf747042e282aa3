/*
 * Holds the edit form's values and keeps start, end, hours and the Send tick in step. Text entries
 * are parsed first and then passed to the typed setters, so a failed parse leaves the state
 * untouched. Start and end changes recompute the hours, while an hours entry moves only the end.
 */
#include "features/work_order_temp_times/presentation/view_models/temp_time_edit_state.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/processing_time_text.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <cmath>

namespace {
// Beyond a century either way the end is no time a record can carry.
constexpr double maxHoursEntry = 24.0 * 366.0 * 100.0;
} // namespace

TempTimeEditState::TempTimeEditState(const WorkOrderTempTimeViewModel &row)
    : m_tradesPerson(row.person->userName.value_or(QString())),
      m_workCenterName(row.workCentre->workCenterName),
      m_workOrderNumber(row.workOrderNumber),
      m_activity{row.activity->classificationId, row.activity->classificationCode,
                 row.activity->classificationDescription.value_or(QString())},
      m_sent(row.sent)
{
    // An unreadable time opens like a missing one: the start now, the end the start.
    m_start = ProcessingTimeText::local(row.startTime).value_or(QDateTime::currentDateTime());
    // Depends on m_start being set already; a missing end therefore opens with 0 hours.
    m_end = ProcessingTimeText::local(row.endTime).value_or(m_start);
    m_hours = WorkOrderTempTimeViewModel::hoursBetween(m_start, m_end);
    // A row stored with fewer than 8 hours opens with Send ticked, even if it was saved without
    // it.
    applyAutoSendFromHours();
}

bool TempTimeEditState::enterHours(double hours, bool finished)
{
    // Checked before the cast below, because converting NaN or a huge double to an integer is
    // undefined.
    if (!std::isfinite(hours) || std::abs(hours) > maxHoursEntry)
        return false;
    // std::round rounds half away from zero: 7.5 h is 450 minutes, 0.008 h none.
    const auto minutes = static_cast<qint64>(std::round(hours * 60.0));
    m_end = m_start.addSecs(minutes * 60);
    // Keeps the typed figure, not the rounded minutes: 7.51 h moves the end by 451 minutes, yet
    // the hours stay 7.51 rather than 7.52.
    m_hours = hours;
    if (finished)
        applyAutoSendFromHours();
    return true;
}

bool TempTimeEditState::enterHoursText(const QString &text, bool finished)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    const double hours = trimmed.toDouble(&ok);
    return ok && enterHours(hours, finished);
}

bool TempTimeEditState::enterStartText(const QString &text)
{
    const std::optional<QDateTime> start = DateTimeHelper::fromTextFieldValue(text);
    if (!start)
        return false;
    setStart(*start);
    return true;
}

bool TempTimeEditState::enterEndText(const QString &text)
{
    const std::optional<QDateTime> end = DateTimeHelper::fromTextFieldValue(text);
    if (!end)
        return false;
    setEnd(*end);
    return true;
}

void TempTimeEditState::setStart(const QDateTime &start)
{
    m_start = start;
    syncHoursFromDates();
}

void TempTimeEditState::setEnd(const QDateTime &end)
{
    m_end = end;
    syncHoursFromDates();
}

QString TempTimeEditState::hoursText() const
{
    return QString::number(m_hours, 'f', 2);
}

void TempTimeEditState::syncHoursFromDates()
{
    // Partial minutes are dropped and an end before the start counts as 0 hours, which then ticks
    // Send.
    m_hours = WorkOrderTempTimeViewModel::hoursBetween(m_start, m_end);
    applyAutoSendFromHours();
}

void TempTimeEditState::applyAutoSendFromHours()
{
    // Exactly 8 hours does not tick, and raising the hours later leaves an earlier tick in place.
    if (m_hours < 8.0)
        m_sent = true;
}

TempTimeFormValues TempTimeEditState::values() const
{
    TempTimeFormValues values;
    // An entry saved before it was finished still gets the Send rule.
    values.workOrderNumber = m_workOrderNumber;
    values.startDate = m_start;
    values.endDate = m_end;
    values.classificationId = m_activity.id;
    values.classificationCode = m_activity.code;
    values.classificationDescription = m_activity.description;
    values.hours = m_hours;
    // Only the returned copy changes: with 7.5 typed but unfinished, this is true while sent() may
    // still be false.
    values.sent = m_sent || m_hours < 8.0;
    return values;
}
