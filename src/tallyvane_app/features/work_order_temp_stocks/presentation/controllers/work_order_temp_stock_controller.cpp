/*
 * Drives the processing-stock lists, row edits and the send to the upload file. Preparing a list
 * fetches its pages, applies the marks saved meanwhile and lays the changes in m_local over the
 * rows, so edits and ticks survive a new fetch. A send first finishes an unfinished one, then
 * checks the marked rows, compares them with the active records, writes the file and marks the
 * records sent. m_owner ties the local state to one user, and m_sending lets one send run at a
 * time.
 */
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"

#include "core/pagination/concurrent_page_fetch.h"
#include "core/pagination/paginated_result.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/logger.h"
#include "core/utils/session_owner.h"
#include "core/utils/toast_sink.h"
#include "features/processing/presentation/controllers/busy_scope.h"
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

#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace {

// Shown at two points of a send: when no row is marked, and when none is left after the comparison
// with the active records.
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
    // The owner is part of the key, so the same filters under another user make a different one.
    return {m_filters, m_owner};
}

void WorkOrderTempStockController::adoptSessionOwner()
{
    // The update, the highlight reset and both send calls run this before they touch m_local, so
    // one user's marks and edits are not taken for another's.
    const QString owner = SessionOwner::current();
    // While signed out nothing changes hands; the same user signing in again keeps
    // the queue and the edits.
    if (isSignedOut(owner) || owner == m_owner)
        return;
    // Empty until the first user is adopted; that first adoption clears nothing.
    if (!m_owner.isEmpty()) {
        qCInfo(lcWorkOrderTempStocks) << "another user signed in: local processing-stock state cleared";
        clearLocalState();
    }
    m_owner = owner;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>> WorkOrderTempStockController::prepareList(List list, Key key,
                                                                                          ViewContext context)
{
    // The converted list is the Sent list; the flag picks the service call, turns progress off and
    // makes the overlay drop unsent rows.
    const bool converted = list == List::converted;
    // Named, not a temporary inside the co_await: g++ 12 destroys those twice.
    const PageFetch fetchPage = [this, converted](WorkOrderTempStockSearchRequest request, ViewContext ctx) {
        return m_listUseCases.page(converted, std::move(request), std::move(ctx));
    };
    // Begun before the first page is requested, so a mark saved at any moment of the fetch is
    // covered by applyTo below.
    const SavedSendMarks::Fetch savedMarks = m_savedMarks.beginFetch();
    QList<Row> rows = co_await fetchAll(fetchPage, key.first, context, overtakenCheck(list), !converted);
    // A mark saved while the pages arrived is the service's flag now, also for a page
    // that came before it: an unticked row is no longer queued to say so.
    savedMarks.applyTo(rows, [](const Row &row) -> const RecordId & { return row.tempStockId; });
    // The local changes are laid over once every page is in, so a toggle or an edit
    // made while the pages arrived is not lost. A row unticked here leaves the Sent list.
    m_local.overlay(rows, converted);
    co_return rows;
}

QCoro::Task<QList<WorkOrderTempStockViewModel>>
WorkOrderTempStockController::fetchAll(PageFetch fetch, Filters filters, ViewContext context,
                                       std::function<bool()> overtaken, bool reportsProgress)
{
    constexpr int maxReserved = 1'000'000;
    // Into the room of a dropped list where there is one: a fresh list of tens of
    // thousands of rows is mapped and faulted in anew every time.
    QList<Row> rows = takeSpareStorage();
    // Named, not a temporary inside the co_await: g++ 12 destroys those twice.
    const std::function<QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>(int)> fetchPage =
        [fetch, filters, context](int pageNumber) {
            return fetch(wholeListPage<WorkOrderTempStockSearchRequest>(pageNumber, filters), context);
        };
    // However the fetch ends, its progress does not stay on the screen.
    const auto progressEnds = qScopeGuard([this, reportsProgress] {
        // Runs when the coroutine's frame unwinds, so a normal end and an exception both clear the
        // progress.
        if (reportsProgress)
            reportProgress(QString(), 0, 0, false);
    });
    ConcurrentPageFetch<WorkOrderTempStockEntity> pages(fetchPage, wholeListPageSize);
    pages.setOvertaken(std::move(overtaken));
    qsizetype received = 0;
    // One for the whole fetch: a person met on page 1 and again on page 7 is held once.
    WorkOrderTempStockFields::Sharing sharing;
    for (;;) {
        std::optional<PaginatedResult<WorkOrderTempStockEntity>> next = co_await pages.next();
        if (!next)
            break;
        PaginatedResult<WorkOrderTempStockEntity> &page = *next;
        // A count beyond reason is not trusted.
        if (pages.pagesReceived() == 1) {
            // The count serves as a reservation and no more: -5 becomes 0 and 5,000,000 becomes
            // 1,000,000, and the list still grows if more rows arrive.
            const int count = std::clamp(page.totalCount, 0, maxReserved);
            rows.reserve(count);
        }
        // Counted before the items are moved into the rows below; afterwards the page would have
        // none left to count.
        received += page.items.size();
        if (reportsProgress)
            reportLoadProgress(received, pages.announcedCount(), page.hasNextPage);
        // Each page's records become rows as it arrives, built in the list itself.
        TempStockLocalChanges::appendRows(rows, std::move(page.items), &sharing);
    }
    co_return rows;
}

// ---- row operations ----------------------------------------------------------------

UpdateWorkOrderTempStockRequestModel WorkOrderTempStockController::buildUpdateRequest(const Row &row) const
{
    // Used by saveRow and by the form edit alike. The request carries the row's editable fields
    // together, so changing the send mark alone also sends the other values back as the row holds
    // them.
    UpdateWorkOrderTempStockRequestModel request;
    request.workOrderNumber = row.workOrderNumber;
    request.partNumber = row.partNumber;
    request.quantity = row.quantity;
    request.status = row.status;
    // The row holds a text, the request a parsed time; a form edit therefore writes its time as
    // UTC text first and has it read back here.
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
    // Noted so that a list fetch still under way puts this mark over pages that were read before
    // the save.
    m_savedMarks.saved(row.tempStockId, row.sent);
    syncSendQueue(row);
    // An edited row's mark wins over the queue's in the overlay, so its cached copy must be
    // replaced too, or the old mark would come back with the next preparation.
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
        // An emptied note field is sent as no note, not as an empty text.
        const std::optional<QString> notes = form.notes.isEmpty() ? std::nullopt
                                                                  : std::optional<QString>(form.notes);
        // The values from the form replace the row's, while the id, person and work centre stay. A
        // part number typed as " ab-12 " becomes "AB-12".
        const Row updated = row.copyWith({.workOrderNumber = form.workOrderNumber,
                                          .partNumber = form.partNumber.trimmed().toUpper(),
                                          .quantity = form.quantity,
                                          .status = form.status,
                                          .scanTime = DateTimeHelper::toUtcIsoString(form.scanTime),
                                          .sent = form.sent,
                                          .notes = notes});
        // Awaited before any local state changes, so a save that fails leaves no edited row, mark
        // or highlight behind.
        const auto saved = co_await m_listUseCases.update->call(row.tempStockId, buildUpdateRequest(updated),
                                                                context);
        // The repository answers a failed update with an empty optional instead of throwing, so
        // that case is reported here and not by the handler below.
        if (!saved) {
            ToastSink::error(context, QStringLiteral("Failed to update processing stock."),
                             QStringLiteral("Update failed"));
            co_return std::nullopt;
        }
        ToastSink::success(context,
                           QStringLiteral("Processing stock updated for work order ") + form.workOrderNumber
                               + QLatin1Char('.'),
                           QStringLiteral("Updated"));
        // The row kept and returned is built from the form; the entity in the service's answer
        // serves as proof of success.
        const Row edited = updated.copyWith({.isEdited = true});
        // The cache and the queue are brought up to date before dropAfterLocalChange, because
        // patchList rebuilds a row from m_local.
        cacheEditedRow(edited);
        // cacheEditedRow queues the mark even when it is false; this takes an unticked row out of
        // the queue again, leaving its mark in the edited row.
        syncSendQueue(edited);
        dropAfterLocalChange(edited, Change::edited);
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
    // The entries stay and lose their highlight alone. From then on merge takes just their send
    // mark, so a new fetch shows the service's own values in the other fields.
    for (auto it = m_local.editedRows.begin(); it != m_local.editedRows.end(); ++it) {
        if (it->isEdited)
            *it = it->copyWith({.isEdited = false});
    }
    // Lists already prepared are changed where they stand, so clearing the highlights needs no
    // fetch.
    forEachKeptRow([](Row &row) { row.isEdited = false; });
}

bool WorkOrderTempStockController::patchList(List list, QList<Row> &rows, PreparedRowPositions &positions,
                                             const Row &changed, Change)
{
    const QList<qsizetype> at = positions.of(rows, changed.tempStockId,
                                             [](const Row &row) -> const QString & { return row.tempStockId; });
    // From the last, so a removal leaves the earlier positions standing.
    for (auto i = at.crbegin(); i != at.crend(); ++i) {
        // The one row as a fresh preparation lays the local changes over it.
        QList<Row> one{std::as_const(rows)[*i]};
        // Set by hand because the overlay skips ids that m_local does not know: a row unticked
        // without an edit has left the queue, and would otherwise keep its old mark.
        one[0].sent = changed.sent;
        m_local.overlay(one, list == List::converted);
        // Happens in the Sent list when the row is no longer marked: the overlay has removed it
        // from the list of one.
        if (one.isEmpty()) {
            rows.removeAt(*i);
            // Rows after the removed one have moved up by one place, so positions remembered for
            // later lookups no longer fit.
            positions.rowsMoved();
            continue;
        }
        rows[*i] = std::move(one[0]);
    }
    return true;
}

void WorkOrderTempStockController::cacheEditedRow(const Row &row)
{
    // Replaces an earlier edit of the same row, so the last one saved counts.
    m_local.editedRows.insert(row.tempStockId, row);
    m_local.sendQueue.upsert(row.tempStockId, row.sent);
}

void WorkOrderTempStockController::syncSendQueue(const Row &row)
{
    // An unticked row leaves the queue altogether instead of staying there with a false mark.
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
    // The prepared lists have the old marks and edits worked into their rows, so they must go
    // together with them.
    invalidatePreparedCache();
}

// ---- send --------------------------------------------------------------------------

namespace {
// The fields of a record its line is made of, as the service holds them: a record
// whose fingerprint changed was edited since.
QString stockFingerprint(const WorkOrderTempStockEntity &entity)
{
    // A scan time that names no instant becomes an empty field, so the other fields keep their
    // places.
    const std::optional<qint64> scan = entity.scanTime.utcMs();
    // The text is stored with the journal's records, so another field or order would no longer
    // match a batch recorded earlier. The separator keeps neighbours apart: "12" and "3" cannot
    // read like "1" and "23". The status goes in as its enumerator number, 0 or 1, not as the
    // export's code.
    return QStringList{entity.workOrderNumber,
                       entity.person->userNumber.value_or(QString()),
                       entity.partNumber,
                       scan ? QString::number(*scan) : QString(),
                       QString::number(entity.quantity),
                       QString::number(int(entity.status))}
        .join(QLatin1Char('\x1f'));
}
} // namespace

SendJournal WorkOrderTempStockController::journal() const
{
    // Takes the session's present owner, not m_owner, which keeps the last user while nobody is
    // signed in.
    return SendJournal(QStringLiteral("stocks"), SessionOwner::current(), m_journalFolder);
}

QCoro::Task<QHash<QString, QString>> WorkOrderTempStockController::activeFingerprints(ViewContext context)
{
    QHash<QString, QString> out;
    for (int pageNumber = 1;; ++pageNumber) {
        // Empty filters on purpose: a record hidden by the filters on the screen is still active
        // and must be found.
        const auto request = wholeListPage<WorkOrderTempStockSearchRequest>(pageNumber, Filters{});
        auto fetching = m_listUseCases.page(false, request, context);
        const auto page = co_await fetching;
        for (const WorkOrderTempStockEntity &entity : page.items)
            out.insert(entity.tempStockId.toString(), stockFingerprint(entity));
        // An empty page ends the loop too, so a service that goes on announcing a next page cannot
        // keep it running.
        if (!page.hasNextPage || page.items.isEmpty())
            break;
    }
    co_return out;
}

QCoro::Task<WorkOrderTempStockController::BatchRun>
WorkOrderTempStockController::runBatch(SendJournal &journal, const SendJournal::Batch &batch,
                                       SendJournal::Progress progress, QSet<QString> pending, ViewContext context)
{
    // pending names the ids to mark in this run; a new send passes the whole batch.
    auto marking = m_send.markPieces(journal, batch, progress, std::move(pending), {}, context);
    const BatchRun run = co_await marking;
    // The edits and queued marks stay when the run did not finish, so the rows are still marked
    // here for another try.
    if (!run.finished)
        co_return run;
    // With the batch finished, the service holds the values and the sent flag, so the local copies
    // would just cover later changes from there.
    const QStringList ids = JournalledSend::idsOf(batch);
    clearEditedRows(ids);
    for (const QString &id : std::as_const(ids))
        m_local.sendQueue.remove(id);
    // Prepared lists may still show these records as waiting to be sent.
    invalidatePreparedCache();
    co_return run;
}

JournalledSend::Flow WorkOrderTempStockController::sendFlow()
{
    // The callbacks hold a plain pointer to this controller, so it must outlive a running send;
    // both send calls keep a shared pointer to themselves for that.
    return {.kind = DatDownloadType::stock,
            .writtenAgain = QString(),
            .activeRead = [this](ViewContext context) { return activeFingerprints(std::move(context)); },
            .marks =
                [this](QStringList ids, ViewContext context) {
                    return m_bulkUpdateTempStockUseCase->call(std::move(ids), std::move(context));
                },
            .log = [](const QString &what, const QString &why) { logger.e(what + QLatin1Char(':'), why); },
            .saved =
                [](const QString &path) { logger.i(QStringLiteral("Saved Work Order Temp Stocks to: ") + path); }};
}

JournalledSend::RunRest WorkOrderTempStockController::finishingRun()
{
    // Lets a recorded batch be finished through the same runBatch as a new one, so edits, marks
    // and prepared lists are cleaned up alike.
    return [this](SendJournal &journal, const SendJournal::Batch &batch, SendJournal::Progress progress,
                  QSet<QString> pending, ViewContext context) {
        return runBatch(journal, batch, progress, std::move(pending), std::move(context));
    };
}

QString WorkOrderTempStockController::finishedNow(const BatchRun &run)
{
    return QStringLiteral("%1 record(s) marked sent.").arg(run.marked);
}

QCoro::Task<bool> WorkOrderTempStockController::finishUnfinishedSend(ViewContext context)
{
    // Refused without a message, unlike saveToUploadFile; the caller just gets false.
    if (m_sending)
        co_return false;
    // Whoever lets go of the controller meanwhile (a closed page, a test's end), it
    // stays until its send has ended.
    const auto keep = weak_from_this().lock();
    BusyScope sending(m_sending);
    // Must come before the batch is finished, so that runBatch clears marks and edits belonging to
    // the present user.
    adoptSessionOwner();
    SendJournal journal = this->journal();
    auto finishing = m_send.finishUnfinished(journal, finishingRun(), &finishedNow, context);
    co_return co_await finishing;
}

QCoro::Task<bool> WorkOrderTempStockController::saveToUploadFile(ViewContext context)
{
    if (m_sending) {
        qCInfo(lcWorkOrderTempStocks) << "a send is already running; this one is refused";
        SendInProgress::report(context, QStringLiteral("Another send"));
        co_return false;
    }
    // Whoever lets go of the controller meanwhile (a closed page, a test's end), it
    // stays until its send has ended.
    const auto keep = weak_from_this().lock();
    // No wait stands between the test of m_sending and this line, so two calls on one thread
    // cannot both get past it. The scope lasts over the waits below and ends on each way out,
    // exceptions included.
    BusyScope sending(m_sending);

    adoptSessionOwner();
    SendJournal journal = this->journal();
    if (!m_send.ready(journal, context))
        co_return false;
    // Filled by either handler, so logging and the message are written once, after both.
    QString failure;
    // Once the file is written, every later failure says it is to be imported.
    QString fileNote;
    try {
        // An unfinished send is finished first, never started over.
        auto resuming = m_send.resumeUnfinished(journal, finishingRun(), &finishedNow, context);
        // A value means an unfinished send was found and dealt with: its result is the answer, and
        // no new file is made in this call. Without a value the new send goes on.
        const std::optional<bool> resumed = co_await resuming;
        if (resumed)
            co_return *resumed;

        // The marked rows must come from a new fetch, not from a list prepared some time ago.
        invalidatePreparedCache();
        QList<Row> rows = co_await getMarkedForSendItems(context);
        if (rows.isEmpty()) {
            ToastSink::error(context, nothingToSendText, nothingToSendTitle);
            co_return false;
        }

        // One refused row stops the whole send, before a file is written or a record is marked.
        if (const QList<BookingProblem> refused = TempStockBookingCheck::problems(rows); !refused.isEmpty()) {
            BookingRefusal::report(context, refused);
            co_return false;
        }

        // Right before the file: a record another workstation sent meanwhile has left
        // the Active list and stays out of this file.
        auto reading = activeFingerprints(context);
        // Used twice: to leave out rows that are no longer active, and as the fingerprints the
        // journal records for the rest.
        const QHash<QString, QString> active = co_await reading;
        JournalledSend::leaveOutSentElsewhere(
            rows, active, [](const Row &row) { return row.tempStockId.toString(); }, context);
        if (rows.isEmpty()) {
            ToastSink::error(context, nothingToSendText, nothingToSendTitle);
            co_return false;
        }

        SendJournal::Batch batch;
        batch.pieceSize = sendPieceSize;
        batch.startedAt = DateTimeHelper::toUtcIsoString(QDateTime::currentDateTimeUtc());
        batch.records.reserve(rows.size());
        for (const Row &row : std::as_const(rows)) {
            const QString id = row.tempStockId.toString();
            // The fingerprint is the one just read from the service, not one made from the row,
            // whose local edits may differ.
            batch.records.append({id, active.value(id), Json()});
        }
        // The lines are made once: the journal's digest is of the very bytes the file
        // gets, and a refused line stops the send before anything is written.
        auto writing = m_send.writeFile(journal, batch, true, WorkOrderTempStockExportFormat::toExportFile(rows),
                                        context);
        const std::optional<QString> path = co_await writing;
        // Without a path the send ends before any record is marked.
        if (!path)
            co_return false;
        SendJournal::Progress progress;
        // From here on the file exists: the progress says so, and the failure messages below carry
        // the note about it.
        progress.fileCommitted = true;
        fileNote = JournalledSend::usableFileNote(*path);

        const QStringList ids = JournalledSend::idsOf(batch);
        // A new send has marked nothing yet, so the whole batch is pending.
        const QSet<QString> pending(ids.cbegin(), ids.cend());
        auto running = runBatch(journal, batch, progress, pending, context);
        const BatchRun run = co_await running;
        // Tested before the plain failure: when it is unknown whether the marks arrived, saying
        // that marking failed could be wrong.
        if (run.unknown) {
            JournalledSend::reportOutcomeUnknown(*path, context);
            co_return false;
        }
        // The file stands although its records are not all marked, so the message names both
        // facts.
        if (!run.finished) {
            ToastSink::error(context,
                             QStringLiteral("Records were exported, but marking them as sent failed.") + fileNote,
                             QStringLiteral("Update failed"));
            co_return false;
        }
        // Counts the rows that went into the file, without those left out as sent elsewhere.
        ToastSink::success(context,
                           QStringLiteral("Marked ") + QString::number(rows.size())
                               + QStringLiteral(" sent record(s) as processed."),
                           QStringLiteral("Send complete"));
        co_return true;
    } catch (const std::exception &error) {
        failure = errorText(error);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // An exception from any step ends here. fileNote is still empty if it came before the file was
    // written, so the message mentions a file just when there is one.
    logger.e(QStringLiteral("Error saving upload_stock.dat:"), failure);
    ToastSink::error(context, QStringLiteral("Failed to export or send processing stocks.") + fileNote,
                     QStringLiteral("Send failed"));
    co_return false;
}
