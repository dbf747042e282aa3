#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The body of every pagination call.
struct SearchRequest
{
    int pageNumber = 1;
    int pageSize = 10;
    std::optional<QString> search;
    std::optional<QString> searchColumn;
    std::optional<QString> sortColumnName;
    std::optional<QString> sortDirection;

    Json toJson() const;
};

// Processing-time lists: filtered by start time and the three codes.
struct WorkOrderTempTimeSearchRequest : SearchRequest
{
    std::optional<QDateTime> startTimeFrom;
    std::optional<QDateTime> startTimeTo;
    std::optional<QString> tradesPersonNumber;
    std::optional<QString> workCentreCode;
    std::optional<QString> workOrderNumber;

    Json toJson() const;
};

// Processing-stock lists: filtered by scan time and the three codes.
struct WorkOrderTempStockSearchRequest : SearchRequest
{
    std::optional<QDateTime> scanTimeFrom;
    std::optional<QDateTime> scanTimeTo;
    std::optional<QString> tradesPersonNumber;
    std::optional<QString> workCentreCode;
    std::optional<QString> workOrderNumber;

    Json toJson() const;
};
