#pragma once

#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <utility>

// Helpers shared by the processing-time tests.
namespace TempTimeTest {

using Json = nlohmann::ordered_json;

// The answer of a task, or the text of the error it ended with. QCoro::waitFor
// cannot carry an exception out of its loop, so the error is caught inside.
template<class T>
struct Outcome
{
    std::optional<T> value;
    std::optional<QString> error;
};

template<class T>
QCoro::Task<Outcome<T>> catching(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (const std::exception &error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    co_return outcome;
}

template<class T>
Outcome<T> run(QCoro::Task<T> task)
{
    return QCoro::waitFor(catching(std::move(task)));
}

// For tasks without a value: the error text, or nothing when it succeeded.
inline QCoro::Task<std::optional<QString>> catchingVoid(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

inline std::optional<QString> runVoid(QCoro::Task<> task)
{
    return QCoro::waitFor(catchingVoid(std::move(task)));
}

// A processing-time record as the service sends it; fields are overridden per test.
inline Json record(const QString &id, const Json &overrides = Json::object())
{
    Json json = {
        {"tempTimeId", id.toStdString()},
        {"userId", "user-1"},
        {"operationNumber", "20"},
        {"userName", "Ana Ruiz"},
        {"userNumber", "42"},
        {"workOrderId", "wo-1"},
        {"workOrderNumber", "12345"},
        {"workOrderNumberDigit", 12345},
        {"operatorId", "op-1"},
        {"operatorNumber", "7"},
        {"operatorNumberDigit", 7},
        {"classificationId", "cls-1"},
        {"classificationCode", "ASM"},
        {"classificationDescription", "Assembly"},
        {"workCenterId", "wc-1"},
        {"workCentreCode", "WC1"},
        {"workCenterName", "Assembly hall"},
        {"workCenterDescription", nullptr},
        {"startTime", "2024-03-05T07:00:00.000Z"},
        {"startRecordId", "sr-1"},
        {"startReaderId", "rd-1"},
        {"endTime", "2024-03-05T15:00:00.000Z"},
        {"endRecordId", "er-1"},
        {"endReaderId", "rd-1"},
        {"hours", 8.0},
        {"total", 0.0},
        {"dailyTotal", 0.0},
        {"sent", false},
        {"sendTime", nullptr},
        {"converted", false},
    };
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        json[it.key()] = it.value();
    return json;
}

// The same record as a row, straight from the wire form.
inline WorkOrderTempTimeViewModel row(const QString &id, const Json &overrides = Json::object())
{
    return WorkOrderTempTimeViewModel::fromEntity(
        WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(record(id, overrides))));
}

// One page of a paged reply.
inline Json page(const Json &items, int pageNumber, bool hasNextPage)
{
    return Json{{"items", items},
                {"pageNumber", pageNumber},
                {"totalPages", hasNextPage ? pageNumber + 1 : pageNumber},
                {"totalCount", static_cast<int>(items.size())},
                {"hasPreviousPage", pageNumber > 1},
                {"hasNextPage", hasNextPage}};
}

} // namespace TempTimeTest
