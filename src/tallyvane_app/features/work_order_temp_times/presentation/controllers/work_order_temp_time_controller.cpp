#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"

#include "core/pagination/concurrent_page_fetch.h"
#include "core/pagination/search_request.h"
#include "core/utils/background_runner.h"
#include "core/utils/bounded_task_runner.h"
#include "core/utils/freed_memory.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/session_owner.h"
#include "core/utils/toast_sink.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_preparation.h"
#include "features/work_order_temp_times/work_order_temp_times_logging.h"
#include "features/work_order_times/data/models/work_order_time_request_model.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"

#include <QFuture>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <functional>

WorkOrderTempTimeController::WorkOrderTempTimeController(
    std::shared_ptr<GetWorkOrderTempTimesUseCase> getWorkOrderTempTimesUseCase,
    std::shared_ptr<UpdateWorkOrderTempTimeUseCase> updateWorkOrderTempTimeUseCase,
    std::shared_ptr<GetConvertedTempTimesUseCase> getConvertedTempTimesUseCase,
    std::shared_ptr<BulkCreateWorkOrderTimeUseCase> bulkCreateWorkOrderTimeUseCase,
    std::shared_ptr<CreateWorkOrderTimeUseCase> createWorkOrderTimeUseCase,
    std::shared_ptr<BulkUpdateUseCase> bulkUpdateUseCase)
    : m_listUseCases{std::move(getWorkOrderTempTimesUseCase), std::move(getConvertedTempTimesUseCase),
                     std::move(updateWorkOrderTempTimeUseCase)},
      m_bulkCreateWorkOrderTimeUseCase(std::move(bulkCreateWorkOrderTimeUseCase)),
      m_createWorkOrderTimeUseCase(std::move(createWorkOrderTimeUseCase)),
      m_bulkUpdateUseCase(std::move(bulkUpdateUseCase))
{
    recycleDroppedLists(true);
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

QCoro::Task<WorkOrderTempTimeController::Fetched>
WorkOrderTempTimeController::fetchAll(bool converted, bool keepFetched, ViewContext context,
                                      std::function<bool()> overtaken)
{
    using Entity = WorkOrderTempTimeEntity;
    // The filters are taken once: a change while the pages arrive must not mix two
    // lists under one key.
    Fetched fetched;
    fetched.filters = m_filters;
    const SavedSendMarks::Fetch savedMarks = m_savedMarks.beginFetch();
    const WorkOrderTempTimeFilters filters = fetched.filters;
    // A named function, not a lambda temporary inside the co_await: g++ 12 destroys
    // such temporaries twice.
    const std::function<QCoro::Task<PaginatedResult<Entity>>(int)> fetchPage = [this, converted, filters,
                                                                                context](int page) {
        const auto request = wholeListPage<WorkOrderTempTimeSearchRequest>(page, filters);
        return m_listUseCases.page(converted, request, context);
    };
    // Each page is prepared on the pool while the next one is fetched, from a copy of
    // the local state taken now, so when the last reply lands only its own rows and
    // the days they touch are left. The pages are kept: an edit or send mark made
    // meanwhile makes the copy stale, and the list is then prepared again from them.
    QList<Row> spare = takeSpareRows();
    // A long dropped list is not the preparation's room: it is emptied on this thread, a
    // slice a frame from the first page on (its room kept for the next preparation). Its
    // rows were made here, from the parsed pages: freed all at once on a worker beside the
    // page's build or paint, they held that turn for tens of milliseconds in the allocator.
    std::optional<QList<Row>> dropped;
    if (spare.size() >= 1000)
        dropped = std::exchange(spare, {});
    const auto clearDropped = [this, &dropped] {
        if (dropped)
            FreedMemory::clearInSlices<Row>(*std::exchange(dropped, std::nullopt), spareRoomKeeper());
    };
    auto preparation = std::make_shared<WorkOrderTempTimePreparation>(
        m_pipeline, WorkOrderTempTimePreparation::Options{.keepFetched = keepFetched, .sentOnly = converted},
        std::move(spare));
    QList<QList<Entity>> pages;
    // The rows of the list dropped before go while the first page is on its way, when
    // nothing is painted; freed as the new list is kept, they would slow its first page.
    QFuture<void> pending = BackgroundRunner::run([preparation] { preparation->clearStorage(); });
    bool hasPending = true;
    bool stale = false;
    qsizetype expectedCount = 0;
    qsizetype received = 0;
    // However the fetch ends, its progress does not stay on the screen.
    const auto progressEnds = qScopeGuard([this, converted] {
        if (!converted)
            reportProgress(QString(), 0, 0, false);
    });
    ConcurrentPageFetch<Entity> pageFetch(fetchPage, wholeListPageSize);
    pageFetch.setOvertaken(std::move(overtaken));
    for (;;) {
        std::optional<PaginatedResult<Entity>> next = co_await pageFetch.next();
        if (!next)
            break;
        PaginatedResult<Entity> page = std::move(*next);
        if (pageFetch.pagesReceived() == 1) {
            expectedCount = page.totalCount;
            clearDropped();
        }
        received += page.items.size();
        if (!converted)
            reportLoadProgress(received, expectedCount, page.hasNextPage);
        // One page at a time: the preparation keeps the rows in order.
        if (hasPending)
            co_await pending;
        stale = stale || preparation->isStale(m_pipeline);
        hasPending = !stale;
        if (hasPending) {
            const QList<Entity> items = page.items;
            pending = BackgroundRunner::run(
                [preparation, items, expectedCount] { preparation->addPage(items, expectedCount); });
        }
        pages.append(std::move(page.items));
    }
    clearDropped();
    if (hasPending)
        co_await pending;
    // The last replies and the last page's preparation land in one pass of posted events:
    // the list is taken and its first rows built in a turn of their own.
    if (pageFetch.pagesReceived() > 1) {
        const std::chrono::milliseconds nextTurn(0);
        auto turn = QCoro::sleepFor(nextTurn);
        co_await turn;
    }
    QList<Row> storage;
    if (!stale) {
        WorkOrderTempTimePipeline::Batch batch = preparation->finish();
        if (m_pipeline.adopt(batch)) {
            fetched.rows = std::move(batch.fetched);
            fetched.prepared = std::move(batch.prepared);
            // Tens of thousands of fetched records and their day groups take longer
            // than a frame to free. The records were parsed here, so they go here, five
            // pages a frame, as the dropped list does; the day groups were made on the pool.
            FreedMemory::clearInSlices<QList<Entity>>(std::move(pages), {}, 5);
            FreedMemory::dropAfterFrame([preparation = std::move(preparation)]() mutable { preparation.reset(); });
            co_return fetched;
        }
        storage = std::move(batch.prepared);
    }
    QList<Entity> entities;
    entities.reserve(std::max(expectedCount, qsizetype(0)));
    for (const QList<Entity> &page : std::as_const(pages))
        entities.append(page);
    pages = {};
    // Prepared again whole from the new state, at the third try on this thread, so it ends.
    for (int attempt = 1;; ++attempt) {
        // A mark saved since the fetch began is the service's flag now, whichever page
        // came before it: an unticked row is no longer queued to say so.
        savedMarks.applyTo(entities, [](const Entity &entity) -> const RecordId & { return entity.tempTimeId; });
        const WorkOrderTempTimePipeline snapshot = m_pipeline;
        WorkOrderTempTimePipeline::Batch batch;
        if (attempt < 3) {
            QFuture<WorkOrderTempTimePipeline::Batch> future = QtConcurrent::run(
                [snapshot, entities, keepFetched, converted, storage = std::move(storage)]() mutable {
                    return snapshot.prepareBatch(entities, keepFetched, converted, std::move(storage));
                });
            batch = co_await future;
        } else {
            batch = snapshot.prepareBatch(entities, keepFetched, converted);
        }
        if (m_pipeline.adopt(batch)) {
            fetched.rows = std::move(batch.fetched);
            fetched.prepared = std::move(batch.prepared);
            co_return fetched;
        }
    }
}

QCoro::Task<QList<WorkOrderTempTimeController::Row>> WorkOrderTempTimeController::prepareList(List list, Key,
                                                                                              ViewContext context)
{
    const bool converted = list == List::converted;
    Fetched fetched = co_await fetchAll(converted, false, context, overtakenCheck(list));
    QList<Row> rows = std::move(fetched.prepared);
    co_return rows;
}

UpdateWorkOrderTempTimeRequestModel WorkOrderTempTimeController::buildUpdateRequest(const Row &row)
{
    UpdateWorkOrderTempTimeRequestModel request;
    request.workOrderNumber = row.workOrderNumber;
    request.startDate = row.formattedStartDate();
    request.endDate = row.formattedEndDate();
    request.classificationId = row.activity->classificationId;
    request.hours = row.hours;
    request.total = row.total;
    request.dailyTotal = row.dailyTotal;
    request.sent = row.sent;
    return request;
}

WorkOrderTempTimeController::Row WorkOrderTempTimeController::rememberEditedWithSendQueue(const Row &row)
{
    m_pipeline.cacheEditedRow(row);
    m_pipeline.syncSendQueue(row);
    dropAfterLocalChange(row, Change::edited);
    return row;
}

bool WorkOrderTempTimeController::patchList(List list, QList<Row> &rows, PreparedRowPositions &positions,
                                            const Row &changed, Change change)
{
    const bool sentOnly = list == List::converted;
    const QList<qsizetype> at = positions.of(rows, changed.tempTimeId,
                                             [](const Row &row) -> const QString & { return row.tempTimeId; });
    if (at.isEmpty())
        return true;
    // The Sent list's totals count rows it no longer holds: an edit there is fetched anew.
    if (change == Change::edited && sentOnly)
        return false;
    for (const qsizetype i : std::as_const(at)) {
        Row &row = rows[i];
        row.sent = changed.sent;
        row = m_pipeline.mergeEditedFields(std::move(row));
    }
    if (change == Change::edited) {
        // The person's days again, from the person's rows alone, in list order.
        const QString person = Row::personKey(changed);
        QList<qsizetype> ofPerson;
        QList<Row> days;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row &row = std::as_const(rows)[i];
            if (Row::personKey(row) == person) {
                ofPerson.append(i);
                days.append(row);
            }
        }
        days = Row::withCalculatedTotals(std::move(days));
        for (qsizetype n = 0; n < ofPerson.size(); ++n) {
            Row &row = rows[ofPerson[n]];
            row.dailyTotal = days[n].dailyTotal;
            row.total = days[n].total;
        }
    }
    if (sentOnly && rows.removeIf([](const Row &row) { return !row.sent; }) > 0)
        positions.rowsMoved();
    return true;
}

void WorkOrderTempTimeController::resetEditedHighlights()
{
    m_pipeline.resetEditedHighlights();
    forEachKeptRow([](Row &row) { row.isEdited = false; });
}

QCoro::Task<bool> WorkOrderTempTimeController::saveRow(const Row &row, ViewContext context)
{
    co_return co_await m_listUseCases.save(row.tempTimeId, buildUpdateRequest(row), context);
}

void WorkOrderTempTimeController::sentChanged(const Row &row)
{
    m_savedMarks.saved(row.tempTimeId, row.sent);
    m_pipeline.syncSendQueue(row);
    if (m_pipeline.editedRow(row.tempTimeId))
        m_pipeline.setEditedRow(row.copyWith({.isEdited = true}));
}

bool WorkOrderTempTimeController::refusesSentChange(const Row &row, bool sent, const ViewContext &context)
{
    // Unticked, the row would be marked again by the next load and sent after all.
    if (sent || !row.isAlwaysSent())
        return false;
    ToastSink::warning(context,
                       QStringLiteral("Work order ") + row.workOrderNumber
                           + QStringLiteral(" stays marked to send: records under 8 hours are always sent."),
                       QStringLiteral("Send kept"));
    return true;
}

void WorkOrderTempTimeController::logFailure(const QString &what, const std::exception &error) const
{
    qCCritical(lcWorkOrderTempTimes).noquote() << what + QStringLiteral(": ") + errorText(error);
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
        const auto updated = co_await m_listUseCases.update->call(row.tempTimeId, buildUpdateRequest(edited),
                                                                  context);
        if (!updated) {
            ToastSink::error(context, QStringLiteral("Failed to update processing time."),
                             QStringLiteral("Update failed"));
            co_return std::nullopt;
        }
        ToastSink::success(context,
                           QStringLiteral("Processing time updated for work order ") + form.workOrderNumber
                               + QLatin1Char('.'),
                           QStringLiteral("Updated"));

        // No work-order time here: the send creates one for every record it books, with
        // the edited values, so an edit followed by its send would book the hours twice
        // (and an edited record never sent would be booked all the same).
        qCInfo(lcWorkOrderTempTimes).noquote() << QStringLiteral("Updating Work Order Temp Time: ")
                                                      + row.tempTimeId + QStringLiteral("  length: ")
                                                      + QString::number(m_pipeline.sendQueue().size());
        co_return rememberEditedWithSendQueue(edited.copyWith({.endTimeAutoFilled = false, .isEdited = true}));
    } catch (const std::exception &error) {
        qCCritical(lcWorkOrderTempTimes).noquote()
            << QStringLiteral("Failed to update processing time: ") + errorText(error);
    }
    ToastSink::error(context, QStringLiteral("Something went wrong while saving processing time."),
                     QStringLiteral("Error"));
    co_return std::nullopt;
}

QCoro::Task<int> WorkOrderTempTimeController::persistTotalsToApi(ViewContext context, const QList<Row> &fetched,
                                                                 const QList<Row> &prepared)
{
    QHash<QString, const Row *> byId;
    byId.reserve(fetched.size());
    for (const Row &row : fetched)
        byId.insert(row.tempTimeId, &row);

    QList<const Row *> changed;
    for (const Row &row : prepared) {
        const Row *server = byId.value(row.tempTimeId);
        if (!server)
            continue;
        if (Row::roundHoursDisplay(server->dailyTotal) != Row::roundHoursDisplay(row.dailyTotal)
            || Row::roundHoursDisplay(server->total) != Row::roundHoursDisplay(row.total))
            changed.append(&row);
    }

    int saved = 0;
    qsizetype done = 0;
    const qsizetype total = changed.size();
    // A named function, not a lambda temporary inside the co_await: g++ 12 destroys
    // such temporaries twice. Each PUT catches its own failure, so none fails the rest.
    const BoundedTaskRunner::Start save = [this, context, &changed, &saved, &done,
                                           total](qsizetype index) -> QCoro::Task<void> {
        const Row &row = *changed[index];
        const QString id = row.tempTimeId;
        // The whole prepared row goes out: default end time, hours and mark too.
        const UpdateWorkOrderTempTimeRequestModel request = buildUpdateRequest(row);
        try {
            const auto updated = co_await m_listUseCases.update->call(id, request, context);
            if (updated)
                ++saved;
        } catch (const std::exception &error) {
            qCCritical(lcWorkOrderTempTimes).noquote()
                << QStringLiteral("Failed to persist totals for ") + id + QStringLiteral(": ") + errorText(error);
        }
        ++done;
        reportProgress(QStringLiteral("Saving totals"), done, total, true);
    };
    // The screen is gone: the remaining rows are not saved.
    BoundedTaskRunner::Options options{.inFlight = totalsInFlight,
                                       .stop = [context] { return !context.isMounted(); }};
    reportProgress(QStringLiteral("Saving totals"), 0, total, total > 0);
    auto saving = BoundedTaskRunner::run(total, save, std::move(options));
    co_await saving;
    reportProgress(QString(), 0, 0, false);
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
    // Under the filters the rows were fetched with, not whatever is set by now.
    keepPrepared(List::active, filters, std::move(cached));
}

QCoro::Task<UpdateTotalsResult> WorkOrderTempTimeController::updateTotals(ViewContext context)
{
    if (m_busy)
        throw TempTimesBusyError("a send or an update of the totals is already running");
    BusyScope busy(m_busy);
    ensureSessionOwner();
    invalidatePreparedCache();
    const Fetched fetched = co_await fetchAll(false, true, context);
    if (fetched.rows.isEmpty())
        co_return UpdateTotalsResult{};
    const QList<Row> &prepared = fetched.prepared;
    const int saved = co_await persistTotalsToApi(context, fetched.rows, prepared);
    applyCalculatedTotalsLocally(prepared, fetched.filters);
    co_return UpdateTotalsResult{static_cast<int>(prepared.size()), saved};
}
