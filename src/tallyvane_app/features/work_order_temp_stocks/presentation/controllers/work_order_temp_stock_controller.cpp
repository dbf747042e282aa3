#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"

#include "core/pagination/paginated_result.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/logger.h"
#include "core/utils/session_owner.h"
#include "core/utils/toast_sink.h"
#include "features/processing/presentation/controllers/send_in_progress.h"
#include "features/processing/presentation/export/export_file_writer.h"
#include "features/work_order_temp_stocks/data/models/update_work_order_temp_stock_request_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/domain/use_cases/bulk_update_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_converted_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_work_order_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/update_work_order_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_booking_check.h"
#include "features/work_order_temp_stocks/work_order_temp_stocks_logging.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString nothingToSendText = QStringLiteral("No processing stocks are marked to send.");
const QString nothingToSendTitle = QStringLiteral("Nothing to send");

// Signed out: the preference store holds no user.
bool isSignedOut(const QString &owner)
{
    return owner.startsWith(QLatin1Char('|'));
}

} // namespace

WorkOrderTempStockController::WorkOrderTempStockController(
    std::shared_ptr<GetWorkOrderTempStocksUseCase> getWorkOrderTempStocks,
    std::shared_ptr<UpdateWorkOrderTempStockUseCase> updateWorkOrderTempStock,
    std::shared_ptr<GetConvertedTempStocksUseCase> getConvertedTempStocks,
    std::shared_ptr<BulkUpdateTempStockUseCase> bulkUpdateTempStock)
    : m_listUseCases{std::move(getWorkOrderTempStocks), std::move(getConvertedTempStocks),
                     std::move(updateWorkOrderTempStock)},
      m_bulkUpdateTempStockUseCase(std::move(bulkUpdateTempStock))
{
    recycleDroppedLists();
}

WorkOrderTempStockController::~WorkOrderTempStockController() = default;

// ---- list pipeline ---------------------------------------------------------------

WorkOrderTempStockController::Key WorkOrderTempStockController::preparedKey() const
{
    return {m_filters, m_owner};
}

void WorkOrderTempStockController::adoptSessionOwner()
{
    const QString owner = SessionOwner::current();
    // While signed out nothing changes hands; the same user signing in again keeps
    // the queue and the edits.
    if (isSignedOut(owner) || owner == m_owner)
        return;
    if (!m_owner.isEmpty()) {
        qCInfo(lcWorkOrderTempStocks) << "another user signed in: local processing-stock state cleared";
        clearLocalState();
    }
    m_owner = owner;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>> WorkOrderTempStockController::prepareList(List list, Key key,
                                                                                          ViewContext context)
{
    const bool converted = list == List::converted;
    // Named, not a temporary inside the co_await: g++ 12 destroys those twice.
    const PageFetch fetchPage = [this, converted](WorkOrderTempStockSearchRequest request, ViewContext ctx) {
        return m_listUseCases.page(converted, std::move(request), std::move(ctx));
    };
    const SavedSendMarks::Fetch savedMarks = m_savedMarks.beginFetch();
    QList<Row> rows = co_await fetchAll(fetchPage, key.first, context);
    // A mark saved while the pages arrived is the service's flag now, also for a page
    // that came before it: an unticked row is no longer queued to say so.
    savedMarks.applyTo(rows, [](const Row &row) -> const RecordId & { return row.tempStockId; });
    // The local changes are laid over once every page is in, so a toggle or an edit
    // made while the pages arrived is not lost. A row unticked here leaves the Sent list.
    m_local.overlay(rows, converted);
    co_return rows;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::fetchAll(PageFetch fetch, Filters filters, ViewContext context)
{
    constexpr int maxReserved = 1'000'000;
    // Into the room of a dropped list where there is one: a fresh list of tens of
    // thousands of rows is mapped and faulted in anew every time.
    QList<Row> rows = takeSpareStorage();
    for (int pageNumber = 1;; ++pageNumber) {
        auto request = wholeListPage<WorkOrderTempStockSearchRequest>(pageNumber, filters);
        QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>> pending = fetch(std::move(request), context);
        PaginatedResult<WorkOrderTempStockEntity> page = co_await std::move(pending);
        // A count beyond reason is not trusted.
        if (pageNumber == 1) {
            const int count = std::clamp(page.totalCount, 0, maxReserved);
            rows.reserve(count);
        }
        // Each page's records become rows as it arrives, built in the list itself.
        TempStockLocalChanges::appendRows(rows, std::move(page.items));
        if (!page.hasNextPage)
            break;
    }
    co_return rows;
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

QCoro::Task<bool> WorkOrderTempStockController::saveRow(const Row &row, ViewContext context)
{
    co_return co_await m_listUseCases.save(row.tempStockId, buildUpdateRequest(row), context);
}

void WorkOrderTempStockController::sentChanged(const Row &row)
{
    m_savedMarks.saved(row.tempStockId, row.sent);
    syncSendQueue(row);
    if (m_local.editedRows.contains(row.tempStockId))
        m_local.editedRows.insert(row.tempStockId, row.copyWith({.isEdited = true}));
}

void WorkOrderTempStockController::logFailure(const QString &what, const std::exception &error) const
{
    logger.e(what + QLatin1Char(':'), errorText(error));
}

QCoro::Task<std::optional<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::updateWorkOrderTempStock(TempStockFormValues form, Row row, ViewContext context)
{
    adoptSessionOwner();
    try {
        const std::optional<QString> notes = form.notes.isEmpty() ? std::nullopt
                                                                  : std::optional<QString>(form.notes);
        const Row updated = row.copyWith({.workOrderNumber = form.workOrderNumber,
                                          .partNumber = form.partNumber.trimmed().toUpper(),
                                          .quantity = form.quantity,
                                          .status = form.status,
                                          .scanTime = DateTimeHelper::toUtcIsoString(form.scanTime),
                                          .sent = form.sent,
                                          .notes = notes});
        const auto saved = co_await m_listUseCases.update->call(row.tempStockId, buildUpdateRequest(updated),
                                                                context);
        if (!saved) {
            ToastSink::error(context, QStringLiteral("Failed to update processing stock."),
                             QStringLiteral("Update failed"));
            co_return std::nullopt;
        }
        ToastSink::success(context,
                           QStringLiteral("Processing stock updated for work order ") + form.workOrderNumber
                               + QLatin1Char('.'),
                           QStringLiteral("Updated"));
        const Row edited = updated.copyWith({.isEdited = true});
        rememberEdited(edited);
        syncSendQueue(edited);
        co_return edited;
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Failed to update processing stock:"), errorText(error));
    }
    ToastSink::error(context, QStringLiteral("Something went wrong while saving processing stock."),
                     QStringLiteral("Error"));
    co_return std::nullopt;
}

void WorkOrderTempStockController::resetEditedHighlights()
{
    adoptSessionOwner();
    for (auto it = m_local.editedRows.begin(); it != m_local.editedRows.end(); ++it) {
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
    m_local.editedRows.insert(row.tempStockId, row);
    m_local.sendQueue.upsert(row.tempStockId, row.sent);
}

void WorkOrderTempStockController::syncSendQueue(const Row &row)
{
    if (row.sent)
        m_local.sendQueue.upsert(row.tempStockId, true);
    else
        m_local.sendQueue.remove(row.tempStockId);
}

void WorkOrderTempStockController::clearEditedRows(const QStringList &ids)
{
    for (const QString &id : ids)
        m_local.editedRows.remove(id);
}

void WorkOrderTempStockController::clearLocalState()
{
    m_local.sendQueue.clear();
    m_local.editedRows.clear();
    invalidatePreparedCache();
}

// ---- send --------------------------------------------------------------------------

QCoro::Task<bool> WorkOrderTempStockController::saveToUploadFile(ViewContext context)
{
    if (m_sending) {
        qCInfo(lcWorkOrderTempStocks) << "a send is already running; this one is refused";
        SendInProgress::report(context, QStringLiteral("Another send"));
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

        if (const QList<BookingProblem> refused = TempStockBookingCheck::problems(rows); !refused.isEmpty()) {
            BookingRefusal::report(context, refused);
            co_return false;
        }

        QStringList ids;
        for (const Row &row : rows)
            ids << row.tempStockId;
        // A line refused leaves no file written: the file is replaced only once all are in.
        auto writing = writeToFile(rows, context);
        const std::optional<QString> path = co_await writing;
        if (!path)
            co_return false;
        const QString count = QString::number(rows.size());
        ToastSink::success(context,
                           QStringLiteral("Saved upload_stock.dat with ") + count
                               + QStringLiteral(" record(s) to ") + *path + QLatin1Char('.'),
                           QStringLiteral("Export complete"));

        if (!co_await m_bulkUpdateTempStockUseCase->call(ids, context)) {
            ToastSink::error(context, QStringLiteral("Records were exported, but marking them as sent failed."),
                             QStringLiteral("Update failed"));
            co_return false;
        }
        clearEditedRows(ids);
        for (const QString &id : ids)
            m_local.sendQueue.remove(id);
        invalidatePreparedCache();
        ToastSink::success(context,
                           QStringLiteral("Marked ") + count + QStringLiteral(" sent record(s) as processed."),
                           QStringLiteral("Send complete"));
        co_return true;
    } catch (const std::exception &error) {
        failure = errorText(error);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    logger.e(QStringLiteral("Error saving upload_stock.dat:"), failure);
    ToastSink::error(context, QStringLiteral("Failed to export or send processing stocks."),
                     QStringLiteral("Send failed"));
    co_return false;
}

QCoro::Task<std::optional<QString>> WorkOrderTempStockController::writeToFile(QList<Row> rows, ViewContext context)
{
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    const ExportFileWriter::FileWrite writeFile = [rows = std::move(rows)](const QString &path) {
        return WorkOrderTempStockExportFormat::writeExportFile(path, rows);
    };
    auto writing = ExportFileWriter::write(DatDownloadType::stock, writeFile, context);
    const std::optional<QString> path = co_await writing;
    if (!path)
        co_return std::nullopt;
    logger.i(QStringLiteral("Saved Work Order Temp Stocks to: ") + *path);
    co_return path;
}
