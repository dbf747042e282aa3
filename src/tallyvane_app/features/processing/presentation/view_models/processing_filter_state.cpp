/*
 * Stores the filter values behind setters that report a change, and widens the chosen days into
 * local times that cover both end days whole. Codes are normalised before they are compared, so an
 * empty text on an unset filter is no change.
 */
#include "features/processing/presentation/view_models/processing_filter_state.h"

namespace {
// Two empty optionals compare equal, so clearing a field that is already empty answers false.
template<class T>
bool store(std::optional<T> &field, std::optional<T> value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

// A cleared select may hand over an empty text; it means no filter.
std::optional<QString> code(std::optional<QString> value)
{
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}
} // namespace

bool ProcessingFilterState::setStartDate(std::optional<QDate> date)
{
    return store(m_startDate, date);
}

bool ProcessingFilterState::setEndDate(std::optional<QDate> date)
{
    return store(m_endDate, date);
}

bool ProcessingFilterState::setWorkCentreCode(std::optional<QString> value)
{
    return store(m_workCentreCode, code(std::move(value)));
}

bool ProcessingFilterState::setWorkOrderNumber(std::optional<QString> value)
{
    return store(m_workOrderNumber, code(std::move(value)));
}

bool ProcessingFilterState::setTradesPersonNumber(std::optional<QString> value)
{
    return store(m_tradesPersonNumber, code(std::move(value)));
}

std::optional<QDateTime> ProcessingFilterState::from() const
{
    if (!m_startDate)
        return std::nullopt;
    return QDateTime(*m_startDate, QTime(0, 0), Qt::LocalTime);
}

std::optional<QDateTime> ProcessingFilterState::to() const
{
    if (!m_endDate)
        return std::nullopt;
    // The day's last millisecond, so equal start and end days still span that whole day.
    return QDateTime(*m_endDate, QTime(23, 59, 59, 999), Qt::LocalTime);
}
