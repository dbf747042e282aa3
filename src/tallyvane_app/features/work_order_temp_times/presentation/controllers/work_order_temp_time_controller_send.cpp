// The send flow of WorkOrderTempTimeController: "upload.dat", the work-order times
// and the sent marks.
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/session_owner.h"
#include "core/utils/toast_sink.h"
#include "features/processing/presentation/controllers/send_in_progress.h"
#include "features/processing/presentation/export/export_file_writer.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/temp_time_booking_check.h"
#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"
#include "features/work_order_temp_times/work_order_temp_times_logging.h"
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"
#include "features/work_order_times/domain/entities/work_order_time_entity.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"

#include <QDateTime>

#include <stdexcept>

namespace {
// A record time as it stands: UTC when the text names a zone, local otherwise.
QDateTime timeAsItStands(const std::optional<QString> &text, const char *what)
{
    // Throws on a missing or unreadable time instead of returning an invalid QDateTime.
    // saveToUploadFile catches that while it builds the batch, so the record ends the send with a
    // named reason such as "the record has no start time".
    if (!text)
        throw std::invalid_argument(std::string("the record has no ") + what);
    const auto parsed = IsoDateTime::parse(text->trimmed());
    if (!parsed)
        throw std::invalid_argument(std::string("invalid ") + what + ": " + text->toStdString());
    return *parsed;
}

// Throws when the start or end time cannot be read. The result is stored as JSON, and runBatch
// sends what requestFromJournal rebuilds from it, even on a first send. A field added here but not
// there is lost before it reaches the service.
WorkOrderTimeRequestModel workOrderTimeRequest(const WorkOrderTempTimeViewModel &row)
{
    WorkOrderTimeRequestModel request;
    request.operationNumber = row.effectiveOperationNumber();
    request.workOrderNumber = row.workOrderNumber;
    request.classificationId = row.activity->classificationId;
    request.workCenterId = row.workCentre->workCenterId;
    request.userNumber = row.person->userNumber.value_or(QString());
    request.userId = row.person->userId;
    request.hours = row.hours;
    request.total = row.total;
    request.dailyTotal = row.dailyTotal;
    request.startTime = timeAsItStands(row.startTime, "start time");
    request.endTime = timeAsItStands(row.endTime, "end time");
    return request;
}
// The fields of a record its line and its work-order time are made of, as the service
// holds them: a record whose fingerprint changed was edited since.
QString fingerprintOf(const WorkOrderTempTimeEntity &entity)
{
    // Compares times as UTC milliseconds, not as text, so a moment spelled in two ways does not
    // look like an edit. A time without an instant leaves its field empty.
    const auto instant = [](const TimeText &time) {
        const std::optional<qint64> ms = time.utcMs();
        return ms ? QString::number(*ms) : QString();
    };
    // The separator keeps an empty field in its place, so neighbouring values cannot run together.
    // Hours count to two decimals: 7.5 and 7.501 both give "7.50". These strings are stored with
    // the journal's records, so a new order or format makes the records of an unfinished send look
    // edited.
    return QStringList{entity.workOrderNumber,
                       entity.operationNumber,
                       entity.operatorNumber,
                       entity.workCentre->workCentreCode,
                       entity.workCentre->workCenterId,
                       entity.person->userNumber.value_or(QString()),
                       entity.person->userId,
                       entity.activity->classificationId,
                       entity.activity->classificationCode,
                       instant(entity.startTime),
                       instant(entity.endTime),
                       QString::number(entity.hours, 'f', 2)}
        .join(QLatin1Char('\x1f'));
}

QString jsonText(const Json &object, const char *key)
{
    // A missing key or a value that is not a string gives an empty QString; a lookup with
    // operator[] on a const object would need the key to exist.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// A creation as the journal keeps it, its request's own JSON, back into the request.
WorkOrderTimeRequestModel requestFromJournal(const Json &json)
{
    WorkOrderTimeRequestModel request;
    request.operationNumber = jsonText(json, "OperationNumber");
    request.workOrderNumber = jsonText(json, "workOrderNumber");
    request.classificationId = jsonText(json, "ClassificationId");
    request.workCenterId = jsonText(json, "WorkCenterId");
    request.userNumber = jsonText(json, "UserNumber");
    request.userId = jsonText(json, "UserId");
    // A missing number becomes 0.0, but a value of another type makes value() throw.
    request.hours = json.value("Hours", 0.0);
    request.total = json.value("Total", 0.0);
    request.dailyTotal = json.value("DailyTotal", 0.0);
    // An unreadable time becomes an invalid QDateTime here, where timeAsItStands would throw.
    request.startTime = IsoDateTime::parse(jsonText(json, "StartTime")).value_or(QDateTime());
    request.endTime = IsoDateTime::parse(jsonText(json, "EndTime")).value_or(QDateTime());
    return request;
}

// One work-order time as a creation request makes it, to match against the service's.
QString createdKey(const QString &workOrderNumber, const QString &operationNumber, const QString &userId,
                   const QDateTime &start, const QDateTime &end)
{
    // Times go in as milliseconds since the epoch, so 08:00Z and 09:00+01:00 give the same key.
    // Hours and totals are left out: two times that differ only there count as the same one.
    return QStringList{workOrderNumber.trimmed(), operationNumber.trimmed(), userId,
                       QString::number(start.toMSecsSinceEpoch()), QString::number(end.toMSecsSinceEpoch())}
        .join(QLatin1Char('\x1f'));
}

// After the file and a failure that keeps no record of it: its records stay unsent.
QString unusableFileNote(const QString &path)
{
    // The leading space is needed because the note is appended to a finished sentence.
    return QStringLiteral(" %1 is not to be used: its records were not sent and the next Send writes them "
                          "again.")
        .arg(path);
}
} // namespace

WorkOrderTempTimeController::WorkOrderTimesLookup
WorkOrderTempTimeController::lookupThrough(std::shared_ptr<GetWorkOrderTimesUseCase> useCase)
{
    // The coroutine reads useCase through the closure, not from its own frame, so the returned
    // function object must outlive every task it starts. The work order number and the context are
    // taken by value and live in the frame.
    return [useCase](QString workOrderNumber,
                     ViewContext context) -> QCoro::Task<std::optional<QList<WorkOrderTimeEntity>>> {
        QList<WorkOrderTimeEntity> times;
        // Reads pages of 100 until the service reports no next one; 250 times take three calls.
        // The test for an empty page ends the loop even if hasNextPage stays true.
        for (int pageNumber = 1;; ++pageNumber) {
            SearchRequest request;
            request.pageNumber = pageNumber;
            request.pageSize = 100;
            request.search = workOrderNumber;
            auto fetching = useCase->call(request, context);
            // One failed page discards the whole result. A partial list would make times that
            // exist look missing, and they would be created a second time.
            const auto page = co_await fetching;
            if (!page)
                co_return std::nullopt;
            times.append(page->items);
            if (!page->hasNextPage || page->items.isEmpty())
                break;
        }
        co_return times;
    };
}

SendJournal WorkOrderTempTimeController::journal() const
{
    // Built anew for the session owner of the moment, which is why both callers run
    // ensureSessionOwner first.
    return SendJournal(QStringLiteral("times"), SessionOwner::current(), m_journalFolder);
}

JournalledSend::Flow WorkOrderTempTimeController::sendFlow()
{
    // The callbacks for reading and marking capture this, so the flow must not be used after the
    // controller is gone.
    return {.kind = DatDownloadType::times,
            .writtenAgain = QStringLiteral(" and their work order times created again"),
            .activeRead = [this](ViewContext context) { return activeFingerprints(std::move(context)); },
            .marks =
                [this](QStringList ids, ViewContext context) {
                    return m_bulkUpdateUseCase->call(std::move(ids), std::move(context));
                },
            .log =
                [](const QString &what, const QString &why) {
                    qCWarning(lcWorkOrderTempTimes).noquote() << what + QStringLiteral(": ") + why;
                },
            .saved =
                [](const QString &path) {
                    qCInfo(lcWorkOrderTempTimes).noquote()
                        << QStringLiteral("✅ Saved Work Order Temp Times to: ") + path;
                }};
}

QCoro::Task<QHash<QString, QString>> WorkOrderTempTimeController::activeFingerprints(ViewContext context)
{
    // Keyed by record id, so a record that turns up on two pages because the list moved between
    // calls is still held once. An id that is absent from the result is no longer in the Active
    // list.
    QHash<QString, QString> out;
    for (int pageNumber = 1;; ++pageNumber) {
        // Empty filters on purpose: with the filters of the screen, a marked record they hide
        // would be missing here and be taken for one sent elsewhere.
        const auto request = wholeListPage<WorkOrderTempTimeSearchRequest>(pageNumber, WorkOrderTempTimeFilters{});
        auto fetching = m_listUseCases.page(false, request, context);
        const auto page = co_await fetching;
        for (const WorkOrderTempTimeEntity &entity : page.items)
            out.insert(entity.tempTimeId.toString(), fingerprintOf(entity));
        if (!page.hasNextPage || page.items.isEmpty())
            break;
    }
    co_return out;
}

QCoro::Task<std::optional<QList<bool>>> WorkOrderTempTimeController::createdOnService(QList<Json> creates,
                                                                                      ViewContext context)
{
    // Without a lookup the answer is "unknown", not "none found", since the latter would let the
    // caller create everything again.
    if (!m_workOrderTimesLookup)
        co_return std::nullopt;
    // The service's work-order times, per work order, counted by what they were made of.
    QHash<QString, int> existing;
    // Several creations often share a work order. Fetching its times again would count them again
    // in existing, and a creation that is missing could then pass as found.
    QSet<QString> looked;
    QList<QString> keys;
    for (const Json &create : creates) {
        const WorkOrderTimeRequestModel request = requestFromJournal(create);
        keys.append(createdKey(request.workOrderNumber, request.operationNumber, request.userId, request.startTime,
                               request.endTime));
        if (looked.contains(request.workOrderNumber))
            continue;
        looked.insert(request.workOrderNumber);
        auto lookup = m_workOrderTimesLookup(request.workOrderNumber, context);
        const std::optional<QList<WorkOrderTimeEntity>> times = co_await lookup;
        if (!times)
            co_return std::nullopt;
        for (const WorkOrderTimeEntity &time : *times) {
            // The search may return times of other work orders. If a search for 12 also brought
            // those of 123, they would be counted here and once more by the lookup for 123. A time
            // without a start or an end cannot form a key.
            if (time.workOrderNumber.trimmed() != request.workOrderNumber.trimmed() || !time.startTime
                || !time.endTime)
                continue;
            ++existing[createdKey(time.workOrderNumber, time.operationNumber, time.userId, *time.startTime,
                                  *time.endTime)];
        }
    }
    QList<bool> found;
    found.reserve(keys.size());
    // Each match uses up one existing time, so duplicates are told apart by number. With two equal
    // creations and one such time on the service, the count goes from 1 to 0 and the answers are
    // true, then false. They stand in the order of creates, which missingOnService relies on.
    for (const QString &key : std::as_const(keys)) {
        auto it = existing.find(key);
        const bool there = it != existing.end() && *it > 0;
        if (there)
            --*it;
        found.append(there);
    }
    co_return found;
}

QCoro::Task<std::optional<QList<Json>>> WorkOrderTempTimeController::missingOnService(QList<Json> creates,
                                                                                      ViewContext context)
{
    auto checking = createdOnService(creates, context);
    const std::optional<QList<bool>> found = co_await checking;
    if (!found)
        co_return std::nullopt;
    // An empty list means that everything exists already; only nullopt means that the service
    // could not be asked.
    QList<Json> missing;
    for (qsizetype i = 0; i < creates.size(); ++i) {
        if (!(*found)[i])
            missing.append(creates[i]);
    }
    co_return missing;
}

// Creates the work-order times piece by piece, then marks the records as sent, then clears their
// local state. It starts where progress stands and saves progress after each piece, so an
// interrupted batch can be taken up again. The journal and the batch are held by reference and
// must outlive the task. The returned run tells whether it finished, a creation failed or the
// outcome is unknown.
QCoro::Task<WorkOrderTempTimeController::BatchRun>
WorkOrderTempTimeController::runBatch(SendJournal &journal, const SendJournal::Batch &batch,
                                      SendJournal::Progress progress, QSet<QString> pending, bool announce,
                                      ViewContext context)
{
    BatchRun run;
    // A failed save stops the run by exception: going on would create times the journal knows
    // nothing of, and a later run would repeat them.
    const auto record = [&journal, &progress] {
        if (const QString error = journal.save(progress); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
    };

    // These are indexes into batch.records. The pieces are cut with the size stored in the batch,
    // because createdPieces counts pieces of that size; another size on resuming would skip or
    // repeat records.
    const QList<int> creating = SendJournal::creatingRecords(batch);
    const auto createPieces = SendJournal::pieces(int(creating.size()), batch.pieceSize);
    // With createdPieces at 2, pieces 0 and 1 are skipped. A piece is a half-open range: (2, 4)
    // takes creating[2] and creating[3].
    for (int p = progress.createdPieces; p < createPieces.size(); ++p) {
        QList<Json> creates;
        for (int i = createPieces[p].first; i < createPieces[p].second; ++i) {
            const SendJournal::Record &entry = batch.records[creating[i]];
            // Records no longer pending are dropped after the cut, not before it, so that the
            // piece boundaries stay the same from run to run.
            if (pending.contains(entry.id))
                creates.append(entry.create);
        }
        // The piece went out before and its answer was lost: create only what is missing.
        if (progress.createUnknown && !creates.isEmpty()) {
            // Applies to the first piece of this run at most, since the flag is cleared once a
            // piece is done. Times found on the service count as created, and only the rest is
            // sent.
            auto checking = missingOnService(creates, context);
            std::optional<QList<Json>> missing = co_await checking;
            if (!missing) {
                run.unknown = true;
                co_return run;
            }
            run.created += int(creates.size() - missing->size());
            creates = std::move(*missing);
        }
        if (!creates.isEmpty()) {
            BulkWorkOrderTimeRequestModel bulk;
            for (const Json &create : std::as_const(creates))
                bulk.items.append(requestFromJournal(create));
            // The failure is carried out of the handler in a flag because C++ does not allow
            // co_await inside a catch block.
            bool failed = false;
            try {
                auto creating = m_bulkCreateWorkOrderTimeUseCase->call(std::move(bulk), context);
                co_await creating;
            } catch (const std::exception &error) {
                failed = true;
                qCWarning(lcWorkOrderTempTimes).noquote()
                    << QStringLiteral("Creating work order times failed: ") + QString::fromUtf8(error.what());
            }
            if (failed) {
                // The service may have acted before the answer was lost: read back.
                progress.createUnknown = true;
                // Saved before the read-back, so that if the program ends during it, the next run
                // checks the service before creating anything.
                record();
                auto checking = missingOnService(creates, context);
                const std::optional<QList<Json>> missing = co_await checking;
                if (!missing) {
                    run.unknown = true;
                    co_return run;
                }
                // If 10 were sent and 7 are found, created grows by 7 and the run stops with
                // createFailed; createUnknown stays set in the journal, so a later run looks again
                // first. If all 10 are found, only the answer was lost and the piece counts as
                // done.
                run.created += int(creates.size() - missing->size());
                if (!missing->isEmpty()) {
                    run.createFailed = true;
                    co_return run;
                }
            } else {
                run.created += int(creates.size());
            }
        }
        // Reached also when nothing was left to create, so such a piece is not visited again.
        progress.createdPieces = p + 1;
        progress.createUnknown = false;
        record();
    }
    // Only a fresh send announces, and there every record is pending, so the size of creating is
    // the number created.
    if (announce && !creating.isEmpty()) {
        ToastSink::success(context, QStringLiteral("Created %1 work order time record(s).").arg(creating.size()),
                           QStringLiteral("Created"));
    }

    // Marking comes after all creations: a record marked earlier could leave the Active list
    // without its work-order time. The run goes in and comes back, which keeps the created count.
    auto marking = m_send.markPieces(journal, batch, progress, std::move(pending), run, context);
    run = co_await marking;
    if (!run.finished)
        co_return run;
    // Edits and queue entries are dropped only after a finished run; until then they are still
    // needed for the records that remain unsent.
    const QStringList ids = JournalledSend::idsOf(batch);
    m_pipeline.clearEditedRows(ids);
    m_pipeline.removeFromSendQueue(ids);
    invalidatePreparedCache();
    co_return run;
}

JournalledSend::RunRest WorkOrderTempTimeController::finishingRun()
{
    return [this](SendJournal &journal, const SendJournal::Batch &batch, SendJournal::Progress progress,
                  QSet<QString> pending, ViewContext context) {
        return runBatch(journal, batch, progress, std::move(pending), false, std::move(context));
    };
}

QString WorkOrderTempTimeController::finishedNow(const BatchRun &run)
{
    return QStringLiteral("%1 work order time record(s) created, %2 record(s) marked sent.")
        .arg(run.created)
        .arg(run.marked);
}

QCoro::Task<bool> WorkOrderTempTimeController::finishUnfinishedSend(ViewContext context)
{
    // Gives way silently, whereas saveToUploadFile tells the user. No co_await stands between this
    // test and the BusyScope, so another call on the same thread cannot slip in between.
    if (m_busy)
        co_return false;
    // Whoever lets go of the controller meanwhile (a closed page, a test's end), it
    // stays until its send has ended.
    const auto keep = weak_from_this().lock();
    BusyScope busy(m_busy);
    ensureSessionOwner();
    SendJournal journal = this->journal();
    auto finishing = m_send.finishUnfinished(journal, finishingRun(), &finishedNow, context);
    co_return co_await finishing;
}

QCoro::Task<bool> WorkOrderTempTimeController::saveToUploadFile(ViewContext context)
{
    if (m_busy) {
        qCInfo(lcWorkOrderTempTimes) << "Send refused: a send or an update of the totals is running";
        SendInProgress::report(context, QStringLiteral("Another send or an update of the totals"));
        co_return false;
    }
    // Whoever lets go of the controller meanwhile (a closed page, a test's end), it
    // stays until its send has ended.
    const auto keep = weak_from_this().lock();
    BusyScope busy(m_busy);
    ensureSessionOwner();
    SendJournal journal = this->journal();
    if (!m_send.ready(journal, context))
        co_return false;
    // Once the file is written, every later failure says whether it is to be imported.
    QString fileNote;
    try {
        // An unfinished send is finished first, never started over.
        auto resuming = m_send.resumeUnfinished(journal, finishingRun(), &finishedNow, context);
        // No value means there was nothing to resume and this send goes on. Otherwise the resumed
        // batch decides the result, and rows marked since then wait for another Send.
        const std::optional<bool> resumed = co_await resuming;
        if (resumed)
            co_return *resumed;

        invalidatePreparedCache();
        const Fetched fetched = co_await fetchAll(false, true, context);
        const QList<Row> &prepared = fetched.prepared;
        co_await persistTotalsToApi(context, fetched.rows, prepared);
        applyCalculatedTotalsLocally(prepared, fetched.filters);

        // The marked rows of this preparation, whatever the filters became meanwhile.
        QList<Row> marked;
        for (const Row &row : *preparedActive()) {
            if (row.sent)
                marked.append(row);
        }
        if (marked.isEmpty()) {
            ToastSink::error(context, QStringLiteral("No processing times are marked to send."),
                             QStringLiteral("Nothing to send"));
            co_return false;
        }

        // One refused booking stops the whole send, while no file exists yet and nothing has to be
        // taken back.
        if (const QList<BookingProblem> refused = TempTimeBookingCheck::problems(marked); !refused.isEmpty()) {
            BookingRefusal::report(context, refused);
            co_return false;
        }

        // Right before the file: a record another workstation sent meanwhile has left
        // the Active list and stays out of this file.
        auto reading = activeFingerprints(context);
        const QHash<QString, QString> active = co_await reading;
        JournalledSend::leaveOutSentElsewhere(
            marked, active, [](const Row &row) { return row.tempTimeId.toString(); }, context);
        // Tested a second time because leaveOutSentElsewhere may have emptied the list.
        if (marked.isEmpty()) {
            ToastSink::error(context, QStringLiteral("No processing times are marked to send."),
                             QStringLiteral("Nothing to send"));
            co_return false;
        }

        // The batch as the journal keeps it; a record whose work-order time cannot be
        // made fails the send after the file, as before, and is not journalled.
        SendJournal::Batch batch;
        batch.pieceSize = sendPieceSize;
        batch.startedAt = IsoDateTime::format(QDateTime::currentDateTimeUtc());
        batch.records.reserve(marked.size());
        int skipped = 0;
        std::optional<std::string> unbuildable;
        for (const Row &row : std::as_const(marked)) {
            // A record without an operation number keeps an empty create: it is in the file and
            // among the ids to mark, but gets no work-order time.
            SendJournal::Record entry{row.tempTimeId.toString(), active.value(row.tempTimeId.toString()), Json()};
            if (row.effectiveOperationNumber().isEmpty()) {
                ++skipped;
            } else if (!unbuildable) {
                // After the first failure no further request is built, as the send will fail
                // anyway.
                try {
                    entry.create = workOrderTimeRequest(row).toJson();
                } catch (const std::exception &error) {
                    unbuildable = error.what();
                }
            }
            batch.records.append(std::move(entry));
        }
        // The lines are made once: the journal's digest is of the very bytes the file
        // gets, and a refused line stops the send before anything is written.
        const bool journalled = !unbuildable;
        auto writing = m_send.writeFile(journal, batch, journalled, WorkOrderTempTimeDatFormat::toDatFile(marked),
                                        context);
        const std::optional<QString> path = co_await writing;
        if (!path)
            co_return false;
        SendJournal::Progress progress;
        progress.fileCommitted = true;
        fileNote = journalled ? JournalledSend::usableFileNote(*path) : unusableFileNote(*path);
        if (unbuildable)
            throw std::invalid_argument(*unbuildable);

        // With every record skipped, no request was tried and unbuildable is unset, so the batch
        // was journalled and has to be closed here.
        if (skipped == marked.size()) {
            // Nothing is created or marked; the batch is not kept for a later send.
            journal.finish();
            ToastSink::error(context,
                             QStringLiteral("No valid records to create. Operation number is required.")
                                 + unusableFileNote(*path),
                             QStringLiteral("Create failed"));
            co_return false;
        }
        if (skipped > 0) {
            ToastSink::error(context,
                             QStringLiteral("Skipped %1 record(s) without an operation number.").arg(skipped),
                             QStringLiteral("Some records skipped"));
        }

        const QStringList ids = JournalledSend::idsOf(batch);
        const QSet<QString> pending(ids.cbegin(), ids.cend());
        auto running = runBatch(journal, batch, progress, pending, true, context);
        const BatchRun run = co_await running;
        if (run.finished) {
            ToastSink::success(context,
                               QStringLiteral("Marked %1 sent record(s) as processed.").arg(marked.size()),
                               QStringLiteral("Send complete"));
            co_return true;
        }
        if (run.unknown) {
            JournalledSend::reportOutcomeUnknown(*path, context);
            co_return false;
        }
        if (run.createFailed)
            throw std::runtime_error("creating the work order times failed");
        // What remains after the tests above is a failed marking: the times exist, so the message
        // differs from that of a failed creation.
        ToastSink::error(context,
                         QStringLiteral("Records were exported and created, but marking them as sent failed.")
                             + fileNote,
                         QStringLiteral("Update failed"));
        co_return false;
    } catch (const std::exception &error) {
        qCCritical(lcWorkOrderTempTimes).noquote()
            << QStringLiteral("❌ Error saving to upload.dat: ") + QString::fromUtf8(error.what());
    }
    // Failures before the file was written arrive here with an empty fileNote, so the message then
    // names no file.
    ToastSink::error(context, QStringLiteral("Failed to export or send processing times.") + fileNote,
                     QStringLiteral("Send failed"));
    co_return false;
}
