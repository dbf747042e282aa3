#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"

#include "core/pagination/search_request.h"
#include "core/utils/fetch_all_pages.h"
#include "core/utils/session_owner.h"
#include "core/utils/toast_sink.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_temp_times/work_order_temp_times_logging.h"
#include "features/work_order_times/data/models/iso_date_time.h"
#include "features/work_order_times/data/models/work_order_time_request_model.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int fetchPageSize = 100;

WorkOrderTempTimeSearchRequest searchRequest(int page, const WorkOrderTempTimeFilters &filters)
{
    WorkOrderTempTimeSearchRequest request;
    request.pageNumber = page;
    request.pageSize = fetchPageSize;
    request.startTimeFrom = filters.startTimeFrom;
    request.startTimeTo = filters.startTimeTo;
    request.workCentreCode = filters.workCentreCode;
    request.workOrderNumber = filters.workOrderNumber;
    request.tradesPersonNumber = filters.tradesPersonNumber;
    return request;
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}
} // namespace

WorkOrderTempTimeController::WorkOrderTempTimeController(
    std::shared_ptr<GetWorkOrderTempTimesUseCase> getWorkOrderTempTimesUseCase,
    std::shared_ptr<UpdateWorkOrderTempTimeUseCase> updateWorkOrderTempTimeUseCase,
    std::shared_ptr<GetConvertedTempTimesUseCase> getConvertedTempTimesUseCase,
    std::shared_ptr<BulkCreateWorkOrderTimeUseCase> bulkCreateWorkOrderTimeUseCase,
    std::shared_ptr<CreateWorkOrderTimeUseCase> createWorkOrderTimeUseCase,
    std::shared_ptr<BulkUpdateUseCase> bulkUpdateUseCase)
    : m_getWorkOrderTempTimesUseCase(std::move(getWorkOrderTempTimesUseCase))
    , m_updateWorkOrderTempTimeUseCase(std::move(updateWorkOrderTempTimeUseCase))
    , m_getConvertedTempTimesUseCase(std::move(getConvertedTempTimesUseCase))
    , m_bulkCreateWorkOrderTimeUseCase(std::move(bulkCreateWorkOrderTimeUseCase))
    , m_createWorkOrderTimeUseCase(std::move(createWorkOrderTimeUseCase))
    , m_bulkUpdateUseCase(std::move(bulkUpdateUseCase))
{
}

WorkOrderTempTimeController::~WorkOrderTempTimeController() = default;

void WorkOrderTempTimeController::ensureSessionOwner()
{
    // Nobody signed in (between sign-out and sign-in) changes nothing, so the same
    // user signing in again finds their queue as they left it.
    const QString owner = SessionOwner::current();
    if (owner == QLatin1String("|") || owner == m_sessionOwner)
        return;
    if (!m_sessionOwner.isEmpty()) {
        m_pipeline.clear();
        invalidatePreparedCache();
    }
    m_sessionOwner = owner;
}

void WorkOrderTempTimeController::setFilters(WorkOrderTempTimeFilters filters)
{
    m_filters = std::move(filters);
    invalidatePreparedCache();
}

void WorkOrderTempTimeController::invalidatePreparedCache()
{
    m_preparedActive.reset();
    m_preparedConverted.reset();
    m_preparedActiveKey.reset();
    m_preparedConvertedKey.reset();
}

QCoro::Task<WorkOrderTempTimeController::Fetched>
WorkOrderTempTimeController::fetchAll(bool converted, ViewContext context)
{
    // The filters are taken once: a change while the pages arrive must not mix two
    // lists under one key.
    Fetched fetched;
    fetched.filters = m_filters;
    const WorkOrderTempTimeFilters filters = fetched.filters;
    // A named function, not a lambda temporary inside the co_await: g++ 12 destroys
    // such temporaries twice.
    const std::function<QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>>(int)> fetchPage =
        [this, converted, filters, context](int page) {
            const WorkOrderTempTimeSearchRequest request = searchRequest(page, filters);
            return converted ? m_getConvertedTempTimesUseCase->call(request, context)
                             : m_getWorkOrderTempTimesUseCase->call(request, context);
        };
    QList<WorkOrderTempTimeEntity> entities = co_await fetchAllPages<WorkOrderTempTimeEntity>(fetchPage);
    fetched.rows.reserve(entities.size());
    for (WorkOrderTempTimeEntity &entity : entities)
        fetched.rows.append(m_pipeline.toViewModel(WorkOrderTempTimeViewModel::fromEntity(std::move(entity))));
    co_return fetched;
}

QCoro::Task<QList<WorkOrderTempTimeController::Row>>
WorkOrderTempTimeController::getPreparedActive(ViewContext context, bool force)
{
    ensureSessionOwner();
    // An explicit copy: QCoro's co_return moves from any non-const lvalue, which
    // would empty the cache.
    if (!force && m_preparedActive && m_preparedActiveKey == m_filters)
        co_return QList<Row>(*m_preparedActive);
    Fetched fetched = co_await fetchAll(false, context);
    QList<Row> prepared = m_pipeline.prepareForDisplay(std::move(fetched.rows));
    m_preparedActive = prepared;
    m_preparedActiveKey = fetched.filters;
    co_return prepared;
}

QCoro::Task<QList<WorkOrderTempTimeController::Row>>
WorkOrderTempTimeController::getPreparedConverted(ViewContext context, bool force)
{
    ensureSessionOwner();
    if (!force && m_preparedConverted && m_preparedConvertedKey == m_filters)
        co_return QList<Row>(*m_preparedConverted); // a copy, as above
    Fetched fetched = co_await fetchAll(true, context);
    QList<Row> prepared = m_pipeline.prepareForDisplay(std::move(fetched.rows));
    prepared.removeIf([](const Row &row) { return !row.sent; });
    m_preparedConverted = prepared;
    m_preparedConvertedKey = fetched.filters;
    co_return prepared;
}

TLoadResult<WorkOrderTempTimeController::Row>
WorkOrderTempTimeController::paginatePrepared(const QList<Row> &rows, const TLoadOptions &options)
{
    TLoadResult<Row> result;
    if (rows.isEmpty()) {
        result.hasNextPage = false;
        return result;
    }
    const qsizetype length = rows.size();
    const qsizetype pageSize = options.itemsPerPage < 1 ? length : options.itemsPerPage;
    const qsizetype start = std::clamp<qsizetype>(pageSize * (options.page - 1), 0, length);
    const qsizetype end = std::clamp<qsizetype>(start + pageSize, 0, length);
    result.items = rows.mid(start, end - start);
    result.totalItems = static_cast<int>(length);
    result.hasNextPage = end < length;
    return result;
}

QCoro::Task<TLoadResult<WorkOrderTempTimeController::Row>>
WorkOrderTempTimeController::loadMore(TLoadOptions options, ViewContext context)
{
    const QList<Row> rows = co_await getPreparedActive(context, options.page < 2);
    co_return paginatePrepared(rows, options);
}

QCoro::Task<TLoadResult<WorkOrderTempTimeController::Row>>
WorkOrderTempTimeController::loadConverted(TLoadOptions options, ViewContext context)
{
    const QList<Row> rows = co_await getPreparedConverted(context, options.page < 2);
    co_return paginatePrepared(rows, options);
}

QCoro::Task<QList<WorkOrderTempTimeController::Row>>
WorkOrderTempTimeController::getMarkedForSendItems(ViewContext context)
{
    QList<Row> rows = co_await getPreparedActive(context, false);
    rows.removeIf([](const Row &row) { return !row.sent; });
    co_return rows;
}

UpdateWorkOrderTempTimeRequestModel WorkOrderTempTimeController::buildUpdateRequest(const Row &row)
{
    UpdateWorkOrderTempTimeRequestModel request;
    request.workOrderNumber = row.workOrderNumber;
    request.startDate = row.formattedStartDate();
    request.endDate = row.formattedEndDate();
    request.classificationId = row.classificationId;
    request.hours = row.hours;
    request.total = row.total;
    request.dailyTotal = row.dailyTotal;
    request.sent = row.sent;
    return request;
}

WorkOrderTempTimeController::Row WorkOrderTempTimeController::rememberEditedWithSendQueue(const Row &row)
{
    m_pipeline.cacheEditedRow(row);
    invalidatePreparedCache();
    m_pipeline.syncSendQueue(row);
    return row;
}

QCoro::Task<bool> WorkOrderTempTimeController::toggleSent(Row row, bool sent, ViewContext context)
{
    ensureSessionOwner();
    try {
        const Row copy = row.copyWith({.sent = sent});
        const auto updated = co_await m_updateWorkOrderTempTimeUseCase->call(
            row.tempTimeId, buildUpdateRequest(copy), context);
        if (!updated) {
            ToastSink::error(context, QStringLiteral("Failed to update send status."),
                             QStringLiteral("Update failed"));
            co_return false;
        }
        invalidatePreparedCache();
        m_pipeline.syncSendQueue(copy);
        if (m_pipeline.editedRow(copy.tempTimeId))
            m_pipeline.setEditedRow(copy.copyWith({.isEdited = true}));
        co_return true;
    } catch (const std::exception &error) {
        qCCritical(lcWorkOrderTempTimes).noquote()
            << QStringLiteral("Failed to update send status: ") + errorText(error);
    }
    ToastSink::error(context, QStringLiteral("Something went wrong while updating send status."),
                     QStringLiteral("Error"));
    co_return false;
}

QCoro::Task<std::optional<WorkOrderTempTimeController::Row>>
WorkOrderTempTimeController::updateWorkOrderTempTime(TempTimeFormValues form, Row row, ViewContext context)
{
    ensureSessionOwner();
    try {
        // Fewer than 8 hours are always sent, whatever the box says.
        const bool sent = form.hours < 8.0 ? true : form.sent;
        const Row edited = row.copyWith({.classificationCode = form.classificationCode,
                                         .classificationDescription = form.classificationDescription,
                                         .classificationId = form.classificationId,
                                         .endTime = IsoDateTime::format(form.endDate),
                                         .hours = form.hours,
                                         .sent = sent,
                                         .startTime = IsoDateTime::format(form.startDate),
                                         .workOrderNumber = form.workOrderNumber});
        const auto updated = co_await m_updateWorkOrderTempTimeUseCase->call(
            row.tempTimeId, buildUpdateRequest(edited), context);
        if (!updated) {
            ToastSink::error(context, QStringLiteral("Failed to update processing time."),
                             QStringLiteral("Update failed"));
            co_return std::nullopt;
        }
        ToastSink::success(context,
                           QStringLiteral("Processing time updated for work order ")
                                   + form.workOrderNumber + QLatin1Char('.'),
                           QStringLiteral("Updated"));

        const QString op = row.effectiveOperationNumber();
        if (op.isEmpty()) {
            ToastSink::error(context,
                             QStringLiteral("Operation number is required to create work order time."),
                             QStringLiteral("Create skipped"));
        } else {
            WorkOrderTimeRequestModel request;
            request.operationNumber = op;
            request.workOrderNumber = form.workOrderNumber;
            request.classificationId = form.classificationId;
            request.workCenterId = row.workCenterId;
            request.userNumber = row.userNumber.value_or(QString());
            request.userId = row.userId;
            request.hours = form.hours;
            request.total = row.total;
            request.dailyTotal = row.dailyTotal;
            request.startTime = form.startDate;
            request.endTime = form.endDate;
            const auto created = co_await m_createWorkOrderTimeUseCase->call(request, context);
            if (!created) {
                ToastSink::error(
                    context,
                    QStringLiteral("Processing time was saved, but work order time could not be created."),
                    QStringLiteral("Create failed"));
            } else {
                ToastSink::success(context,
                                   QStringLiteral("Work order time created for operation ") + op
                                           + QLatin1Char('.'),
                                   QStringLiteral("Created"));
                qCInfo(lcWorkOrderTempTimes).noquote()
                    << QStringLiteral("Updating Work Order Temp Time: ") + row.tempTimeId
                           + QStringLiteral("  length: ") + QString::number(m_pipeline.sendQueue().size());
            }
        }
        co_return rememberEditedWithSendQueue(
            edited.copyWith({.endTimeAutoFilled = false, .isEdited = true}));
    } catch (const std::exception &error) {
        qCCritical(lcWorkOrderTempTimes).noquote()
            << QStringLiteral("Failed to update processing time: ") + errorText(error);
    }
    ToastSink::error(context, QStringLiteral("Something went wrong while saving processing time."),
                     QStringLiteral("Error"));
    co_return std::nullopt;
}

QCoro::Task<int> WorkOrderTempTimeController::persistTotalsToApi(ViewContext context,
                                                                 const QList<Row> &fetched,
                                                                 const QList<Row> &prepared)
{
    QHash<QString, const Row *> byId;
    byId.reserve(fetched.size());
    for (const Row &row : fetched)
        byId.insert(row.tempTimeId, &row);

    int saved = 0;
    for (const Row &row : prepared) {
        const Row *server = byId.value(row.tempTimeId);
        if (!server)
            continue;
        const bool changed =
            Row::roundHoursDisplay(server->dailyTotal) != Row::roundHoursDisplay(row.dailyTotal)
            || Row::roundHoursDisplay(server->total) != Row::roundHoursDisplay(row.total);
        if (!changed)
            continue;
        if (!context.isMounted())
            break;
        try {
            // The whole prepared row goes out: default end time, hours and mark too.
            const auto updated = co_await m_updateWorkOrderTempTimeUseCase->call(
                row.tempTimeId, buildUpdateRequest(row), context);
            if (updated)
                ++saved;
        } catch (const std::exception &error) {
            qCCritical(lcWorkOrderTempTimes).noquote()
                << QStringLiteral("Failed to persist totals for ") + row.tempTimeId + QStringLiteral(": ")
                       + errorText(error);
        }
    }
    co_return saved;
}

void WorkOrderTempTimeController::applyCalculatedTotalsLocally(const QList<Row> &prepared,
                                                               const WorkOrderTempTimeFilters &filters)
{
    for (const Row &row : prepared) {
        const Row *entry = m_pipeline.editedRow(row.tempTimeId);
        m_pipeline.cacheEditedRow(row.copyWith({.isEdited = entry ? entry->isEdited : row.isEdited}));
    }
    QList<Row> cached;
    cached.reserve(prepared.size());
    for (const Row &row : prepared)
        cached.append(*m_pipeline.editedRow(row.tempTimeId));
    m_preparedActive = std::move(cached);
    // Under the filters the rows were fetched with, not whatever is set by now.
    m_preparedActiveKey = filters;
}

QCoro::Task<UpdateTotalsResult> WorkOrderTempTimeController::updateTotals(ViewContext context)
{
    if (m_busy)
        throw TempTimesBusyError("a send or an update of the totals is already running");
    BusyScope busy(m_busy);
    ensureSessionOwner();
    invalidatePreparedCache();
    const Fetched fetched = co_await fetchAll(false, context);
    if (fetched.rows.isEmpty())
        co_return UpdateTotalsResult{};
    const QList<Row> prepared = m_pipeline.prepareForDisplay(fetched.rows);
    const int saved = co_await persistTotalsToApi(context, fetched.rows, prepared);
    applyCalculatedTotalsLocally(prepared, fetched.filters);
    co_return UpdateTotalsResult{static_cast<int>(prepared.size()), saved};
}
