#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// What the filter row of a processing screen holds: two days and three codes. It
// starts empty on every visit. Each setter answers whether the value changed, so
// choosing the same value again reloads nothing.
class ProcessingFilterState
{
public:
    bool setStartDate(std::optional<QDate> date);
    bool setEndDate(std::optional<QDate> date);
    bool setWorkCentreCode(std::optional<QString> code);
    bool setWorkOrderNumber(std::optional<QString> number);
    bool setTradesPersonNumber(std::optional<QString> number);

    const std::optional<QDate> &startDate() const { return m_startDate; }
    const std::optional<QDate> &endDate() const { return m_endDate; }
    const std::optional<QString> &workCentreCode() const { return m_workCentreCode; }
    const std::optional<QString> &workOrderNumber() const { return m_workOrderNumber; }
    const std::optional<QString> &tradesPersonNumber() const { return m_tradesPersonNumber; }

    // Local midnight of the start day and 23:59:59.999 of the end day.
    std::optional<QDateTime> from() const;
    std::optional<QDateTime> to() const;

    // Converts into either controller's filters (same five fields, own names).
    template<class Filters>
    Filters toTimeFilters() const
    {
        Filters f;
        f.startTimeFrom = from();
        f.startTimeTo = to();
        fillCodes(f);
        return f;
    }
    template<class Filters>
    Filters toScanFilters() const
    {
        Filters f;
        f.scanTimeFrom = from();
        f.scanTimeTo = to();
        fillCodes(f);
        return f;
    }

private:
    template<class Filters>
    void fillCodes(Filters &f) const
    {
        f.tradesPersonNumber = m_tradesPersonNumber;
        f.workCentreCode = m_workCentreCode;
        f.workOrderNumber = m_workOrderNumber;
    }

    std::optional<QDate> m_startDate;
    std::optional<QDate> m_endDate;
    std::optional<QString> m_workCentreCode;
    std::optional<QString> m_workOrderNumber;
    std::optional<QString> m_tradesPersonNumber;
};
