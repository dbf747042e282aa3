#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"

#include "core/pagination/paginated_result.h"
#include "core/utils/dat_download_location_service.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/fetch_all_pages.h"
#include "core/utils/logger.h"
#include "core/utils/session_owner.h"
#include "core/utils/text_file_writer.h"
#include "core/utils/toast_sink.h"
#include "features/work_order_temp_stocks/data/models/update_work_order_temp_stock_request_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/domain/use_cases/bulk_update_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_converted_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_work_order_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/update_work_order_temp_stock_use_case.h"

#include <QLoggingCategory>

#include <algorithm>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcTempStocks, "tallyvane.temp_stocks")

namespace {

constexpr int fetchPageSize = 100;

const QString nothingToSendText = QStringLiteral("No processing stocks are marked to send.");
const QString nothingToSendTitle = QStringLiteral("Nothing to send");

bool sameTime(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (*a == *b && a->timeSpec() == b->timeSpec());
}

// Signed out: the preference store holds no user.
bool isSignedOut(const QString &owner)
{
    return owner.startsWith(QLatin1Char('|'));
}

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

bool WorkOrderTempStockController::FilterKey::operator==(const FilterKey &other) const
{
    return owner == other.owner && sameTime(filters.scanTimeFrom, other.filters.scanTimeFrom)
           && sameTime(filters.scanTimeTo, other.filters.scanTimeTo)
           && filters.workCentreCode == other.filters.workCentreCode
           && filters.workOrderNumber == other.filters.workOrderNumber
           && filters.tradesPersonNumber == other.filters.tradesPersonNumber;
}

WorkOrderTempStockController::WorkOrderTempStockController(
    std::shared_ptr<GetWorkOrderTempStocksUseCase> getWorkOrderTempStocks,
    std::shared_ptr<UpdateWorkOrderTempStockUseCase> updateWorkOrderTempStock,
    std::shared_ptr<GetConvertedTempStocksUseCase> getConvertedTempStocks,
    std::shared_ptr<BulkUpdateTempStockUseCase> bulkUpdateTempStock)
    : m_getWorkOrderTempStocksUseCase(std::move(getWorkOrderTempStocks))
    , m_updateWorkOrderTempStockUseCase(std::move(updateWorkOrderTempStock))
    , m_getConvertedTempStocksUseCase(std::move(getConvertedTempStocks))
    , m_bulkUpdateTempStockUseCase(std::move(bulkUpdateTempStock))
{
}

WorkOrderTempStockController::~WorkOrderTempStockController() = default;

// ---- list pipeline ---------------------------------------------------------------

QCoro::Task<TLoadResult<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::loadMore(TLoadOptions options, ViewContext context)
{
    adoptSessionOwner();
    const QList<Row> rows = co_await getPreparedActive(context, options.page < 2);
    co_return paginatePrepared(rows, options);
}

QCoro::Task<TLoadResult<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::loadConverted(TLoadOptions options, ViewContext context)
{
    adoptSessionOwner();
    const QList<Row> rows = co_await getPreparedConverted(context, options.page < 2);
    co_return paginatePrepared(rows, options);
}

void WorkOrderTempStockController::setFilters(Filters filters)
{
    m_filters = std::move(filters);
    invalidatePreparedCache();
}

QCoro::Task<QList<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::getMarkedForSendItems(ViewContext context)
{
    adoptSessionOwner();
    const QList<Row> rows = co_await getPreparedActive(context, false);
    QList<Row> marked;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(marked),
                 [](const Row &row) { return row.sent; });
    co_return marked;
}

WorkOrderTempStockController::FilterKey WorkOrderTempStockController::filterKey() const
{
    return FilterKey{m_filters, m_owner};
}

void WorkOrderTempStockController::adoptSessionOwner()
{
    const QString owner = SessionOwner::current();
    // While signed out nothing changes hands; the same user signing in again keeps
    // the queue and the edits.
    if (isSignedOut(owner) || owner == m_owner)
        return;
    if (!m_owner.isEmpty()) {
        qCInfo(lcTempStocks) << "another user signed in: local processing-stock state cleared";
        clearLocalState();
    }
    m_owner = owner;
}

WorkOrderTempStockSearchRequest WorkOrderTempStockController::buildSearchRequest(const Filters &filters,
                                                                                 int pageNumber) const
{
    WorkOrderTempStockSearchRequest request;
    request.pageNumber = pageNumber;
    request.pageSize = fetchPageSize;
    request.scanTimeFrom = filters.scanTimeFrom;
    request.scanTimeTo = filters.scanTimeTo;
    request.workCentreCode = filters.workCentreCode;
    request.workOrderNumber = filters.workOrderNumber;
    request.tradesPersonNumber = filters.tradesPersonNumber;
    return request;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::getPreparedActive(ViewContext context, bool forced)
{
    // The filters are taken once: a change while the pages arrive cannot mix two
    // filters into one list, nor file the list under the newer key.
    const FilterKey key = filterKey();
    // A copy: QCoro's co_return moves from a non-const lvalue and would empty the cache.
    if (!forced && m_preparedActive && m_preparedActiveKey == key)
        co_return QList<Row>(*m_preparedActive);
    // Named, not a temporary inside the co_await: g++ 12 destroys those twice.
    const PageFetch fetchPage = [this](WorkOrderTempStockSearchRequest request, ViewContext ctx) {
        return m_getWorkOrderTempStocksUseCase->call(std::move(request), std::move(ctx));
    };
    QList<Row> rows = co_await fetchAll(fetchPage, key.filters, context);
    for (Row &row : rows)
        row = mergeEditedFields(row);
    m_preparedActive = rows;
    m_preparedActiveKey = key;
    co_return rows;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::getPreparedConverted(ViewContext context, bool forced)
{
    const FilterKey key = filterKey();
    if (!forced && m_preparedConverted && m_preparedConvertedKey == key)
        co_return QList<Row>(*m_preparedConverted); // a copy, as above
    const PageFetch fetchPage = [this](WorkOrderTempStockSearchRequest request, ViewContext ctx) {
        return m_getConvertedTempStocksUseCase->call(std::move(request), std::move(ctx));
    };
    const QList<Row> fetched = co_await fetchAll(fetchPage, key.filters, context);
    // A row unticked here leaves the Sent list.
    QList<Row> rows;
    for (const Row &row : fetched) {
        Row merged = mergeEditedFields(row);
        if (merged.sent)
            rows.append(std::move(merged));
    }
    m_preparedConverted = rows;
    m_preparedConvertedKey = key;
    co_return rows;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::fetchAll(PageFetch fetch, Filters filters, ViewContext context)
{
    const std::function<QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>(int)> fetchPage =
        [&](int pageNumber) { return fetch(buildSearchRequest(filters, pageNumber), context); };
    const QList<WorkOrderTempStockEntity> entities =
        co_await fetchAllPages<WorkOrderTempStockEntity>(fetchPage);
    // The local changes are laid over once every page is in, so a toggle or an edit
    // made while the pages arrived is not lost.
    QList<Row> rows;
    rows.reserve(entities.size());
    for (const WorkOrderTempStockEntity &entity : entities)
        rows.append(toViewModel(WorkOrderTempStockViewModel::fromEntity(entity)));
    co_return rows;
}

TLoadResult<WorkOrderTempStockViewModel>
WorkOrderTempStockController::paginatePrepared(const QList<Row> &rows, const TLoadOptions &options)
{
    TLoadResult<Row> result;
    result.hasNextPage = false;
    if (rows.isEmpty())
        return result;
    const qint64 n = rows.size();
    const qint64 pageSize = options.itemsPerPage < 1 ? n : options.itemsPerPage;
    const qint64 start = std::clamp(pageSize * (qint64(options.page) - 1), qint64(0), n);
    const qint64 end = std::clamp(start + pageSize, qint64(0), n);
    result.items = rows.mid(start, end - start);
    result.totalItems = static_cast<int>(n);
    result.hasNextPage = end < n;
    return result;
}

WorkOrderTempStockViewModel WorkOrderTempStockController::toViewModel(const Row &row) const
{
    Row result = mergeEditedFields(row);
    const auto queued = std::find_if(m_sendQueue.begin(), m_sendQueue.end(), [&](const Row &entry) {
        return entry.tempStockId == row.tempStockId;
    });
    if (queued != m_sendQueue.end())
        result.sent = queued->sent;
    return result;
}

WorkOrderTempStockViewModel WorkOrderTempStockController::mergeEditedFields(const Row &row) const
{
    const auto cached = m_editedRows.constFind(row.tempStockId);
    if (cached == m_editedRows.constEnd())
        return row;
    if (!cached->isEdited)
        return row.copyWith({.sent = cached->sent});
    Row::Changes changes{.workOrderNumber = cached->workOrderNumber,
                         .partNumber = cached->partNumber,
                         .quantity = cached->quantity,
                         .status = cached->status,
                         .sent = cached->sent,
                         .isEdited = cached->isEdited};
    if (cached->scanTime)
        changes.scanTime = *cached->scanTime;
    if (cached->notes)
        changes.notes = cached->notes;
    return row.copyWith(changes);
}

// ---- row operations ----------------------------------------------------------------

UpdateWorkOrderTempStockRequestModel WorkOrderTempStockController::buildUpdateRequest(const Row &row) const
{
    UpdateWorkOrderTempStockRequestModel request;
    request.workOrderNumber = row.workOrderNumber;
    request.partNumber = row.partNumber;
    request.quantity = row.quantity;
    request.status = row.status;
    request.scanTime = row.parsedScanTime();
    request.sent = row.sent;
    request.notes = row.notes;
    return request;
}

QCoro::Task<bool> WorkOrderTempStockController::toggleSent(Row row, bool sent, ViewContext context)
{
    adoptSessionOwner();
    try {
        const Row updated = row.copyWith({.sent = sent});
        const auto saved = co_await m_updateWorkOrderTempStockUseCase->call(
            row.tempStockId, buildUpdateRequest(updated), context);
        if (!saved) {
            ToastSink::error(context, QStringLiteral("Failed to update send status."),
                             QStringLiteral("Update failed"));
            co_return false;
        }
        invalidatePreparedCache();
        syncSendQueue(updated);
        if (m_editedRows.contains(updated.tempStockId))
            m_editedRows.insert(updated.tempStockId, updated.copyWith({.isEdited = true}));
        co_return true;
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Failed to update send status:"), describe(error));
    }
    ToastSink::error(context, QStringLiteral("Something went wrong while updating send status."),
                     QStringLiteral("Error"));
    co_return false;
}

QCoro::Task<std::optional<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::updateWorkOrderTempStock(TempStockFormValues form, Row row,
                                                       ViewContext context)
{
    adoptSessionOwner();
    try {
        const std::optional<QString> notes =
            form.notes.isEmpty() ? std::nullopt : std::optional<QString>(form.notes);
        const Row updated = row.copyWith({.workOrderNumber = form.workOrderNumber,
                                          .partNumber = form.partNumber.trimmed().toUpper(),
                                          .quantity = form.quantity,
                                          .status = form.status,
                                          .scanTime = DateTimeHelper::toUtcIsoString(form.scanTime),
                                          .sent = form.sent,
                                          .notes = notes});
        const auto saved = co_await m_updateWorkOrderTempStockUseCase->call(
            row.tempStockId, buildUpdateRequest(updated), context);
        if (!saved) {
            ToastSink::error(context, QStringLiteral("Failed to update processing stock."),
                             QStringLiteral("Update failed"));
            co_return std::nullopt;
        }
        ToastSink::success(context,
                           QStringLiteral("Processing stock updated for work order ")
                                   + form.workOrderNumber + QLatin1Char('.'),
                           QStringLiteral("Updated"));
        const Row edited = updated.copyWith({.isEdited = true});
        rememberEdited(edited);
        syncSendQueue(edited);
        co_return edited;
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Failed to update processing stock:"), describe(error));
    }
    ToastSink::error(context, QStringLiteral("Something went wrong while saving processing stock."),
                     QStringLiteral("Error"));
    co_return std::nullopt;
}

void WorkOrderTempStockController::resetEditedHighlights()
{
    adoptSessionOwner();
    for (auto it = m_editedRows.begin(); it != m_editedRows.end(); ++it) {
        if (it->isEdited)
            *it = it->copyWith({.isEdited = false});
    }
}

void WorkOrderTempStockController::rememberEdited(const Row &row)
{
    cacheEditedRow(row);
    invalidatePreparedCache();
}

void WorkOrderTempStockController::cacheEditedRow(const Row &row)
{
    m_editedRows.insert(row.tempStockId, row);
    const auto queued = std::find_if(m_sendQueue.begin(), m_sendQueue.end(), [&](const Row &entry) {
        return entry.tempStockId == row.tempStockId;
    });
    if (queued != m_sendQueue.end())
        *queued = row;
    else
        m_sendQueue.append(row);
}

void WorkOrderTempStockController::syncSendQueue(const Row &row)
{
    const auto queued = std::find_if(m_sendQueue.begin(), m_sendQueue.end(), [&](const Row &entry) {
        return entry.tempStockId == row.tempStockId;
    });
    if (row.sent) {
        if (queued != m_sendQueue.end())
            *queued = row;
        else
            m_sendQueue.append(row);
    } else if (queued != m_sendQueue.end()) {
        m_sendQueue.erase(queued);
    }
}

void WorkOrderTempStockController::invalidatePreparedCache()
{
    m_preparedActive.reset();
    m_preparedConverted.reset();
    m_preparedActiveKey.reset();
    m_preparedConvertedKey.reset();
}

void WorkOrderTempStockController::clearEditedRows(const QStringList &ids)
{
    for (const QString &id : ids)
        m_editedRows.remove(id);
}

void WorkOrderTempStockController::clearLocalState()
{
    m_sendQueue.clear();
    m_editedRows.clear();
    invalidatePreparedCache();
}

// ---- send --------------------------------------------------------------------------

QCoro::Task<bool> WorkOrderTempStockController::saveToUploadFile(ViewContext context)
{
    if (m_sending) {
        qCInfo(lcTempStocks) << "a send is already running; this one is refused";
        co_return false;
    }
    m_sending = true;
    struct SendingGuard
    {
        bool &flag;
        ~SendingGuard() { flag = false; }
    } guard{m_sending};

    adoptSessionOwner();
    QString failure;
    try {
        invalidatePreparedCache();
        const QList<Row> rows = co_await getMarkedForSendItems(context);
        if (rows.isEmpty()) {
            ToastSink::error(context, nothingToSendText, nothingToSendTitle);
            co_return false;
        }

        QStringList ids;
        for (const Row &row : rows)
            ids << row.tempStockId;
        // Every line is checked before anything is written.
        QByteArray file = WorkOrderTempStockExportFormat::toExportFile(rows);
        const std::optional<QString> path = co_await writeToFile(std::move(file), context);
        if (!path)
            co_return false;
        const QString count = QString::number(rows.size());
        ToastSink::success(context,
                           QStringLiteral("Saved upload_stock.dat with ") + count
                                   + QStringLiteral(" record(s) to ") + *path + QLatin1Char('.'),
                           QStringLiteral("Export complete"));

        if (!co_await m_bulkUpdateTempStockUseCase->call(ids, context)) {
            ToastSink::error(context,
                             QStringLiteral("Records were exported, but marking them as sent failed."),
                             QStringLiteral("Update failed"));
            co_return false;
        }
        clearEditedRows(ids);
        m_sendQueue.erase(std::remove_if(m_sendQueue.begin(), m_sendQueue.end(),
                                         [&](const Row &entry) { return ids.contains(entry.tempStockId); }),
                          m_sendQueue.end());
        invalidatePreparedCache();
        ToastSink::success(context,
                           QStringLiteral("Marked ") + count
                                   + QStringLiteral(" sent record(s) as processed."),
                           QStringLiteral("Send complete"));
        co_return true;
    } catch (const std::exception &error) {
        failure = describe(error);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    logger.e(QStringLiteral("Error saving upload_stock.dat:"), failure);
    ToastSink::error(context, QStringLiteral("Failed to export or send processing stocks."),
                     QStringLiteral("Send failed"));
    co_return false;
}

QCoro::Task<std::optional<QString>> WorkOrderTempStockController::writeToFile(QByteArray bytes,
                                                                              ViewContext context)
{
    const std::optional<QString> directory =
        co_await DatDownloadLocationService::resolveDirectory(DatDownloadType::stock);
    if (!directory) {
        ToastSink::error(
            context,
            QStringLiteral("Please choose a download folder in your profile, or select one when prompted."),
            QStringLiteral("Folder required"));
        co_return std::nullopt;
    }
    const QString path = co_await DatDownloadLocationService::buildFilePath(DatDownloadType::stock, *directory);
    // Atomic: a failed or short write leaves any earlier file whole and stops the send
    // before anything is marked.
    const QString error = TextFileWriter::writeBytes(path, bytes);
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, error).toStdString());
    logger.i(QStringLiteral("Saved Work Order Temp Stocks to: ") + path);
    co_return path;
}
