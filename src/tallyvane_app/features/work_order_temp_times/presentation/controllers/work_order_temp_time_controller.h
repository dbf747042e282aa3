#pragma once

#include "core/pagination/prepared_list_controller.h"
#include "core/pagination/prepared_list_use_cases.h"
#include "features/processing/presentation/controllers/busy_scope.h"
#include "features/processing/presentation/controllers/saved_send_marks.h"
#include "features/processing/presentation/services/journalled_send.h"
#include "features/processing/presentation/services/send_journal.h"
#include "features/work_order_temp_times/presentation/controllers/update_totals_result.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_filters.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_pipeline.h"
#include "features/work_order_temp_times/presentation/forms/temp_time_form_values.h"
#include "features/work_order_times/domain/use_cases/work_order_time_use_cases.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class BulkCreateWorkOrderTimeUseCase;
class BulkUpdateUseCase;
class CreateWorkOrderTimeUseCase;
class GetConvertedTempTimesUseCase;
class GetWorkOrderTempTimesUseCase;
class UpdateWorkOrderTempTimeUseCase;
struct UpdateWorkOrderTempTimeRequestModel;

// Raised when Update Totals is asked for while it or a send is still running.
class TempTimesBusyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The processing-times screen's state and logic. The lists are fetched whole (100 a
// page) on every first-page request, prepared, cached per filter combination and
// cut into pages locally. Edited rows and the send queue override what the service
// sends until a send clears them. One instance lives for the whole run; its caches
// belong to the signed-in user and company and are dropped when another signs in.
class WorkOrderTempTimeController
    : public PreparedListController<WorkOrderTempTimeViewModel, WorkOrderTempTimeFilters,
                                    WorkOrderTempTimeFilters>,
      public std::enable_shared_from_this<WorkOrderTempTimeController>
{
public:
    using Row = WorkOrderTempTimeViewModel;

    WorkOrderTempTimeController(std::shared_ptr<GetWorkOrderTempTimesUseCase> getWorkOrderTempTimesUseCase,
                                std::shared_ptr<UpdateWorkOrderTempTimeUseCase> updateWorkOrderTempTimeUseCase,
                                std::shared_ptr<GetConvertedTempTimesUseCase> getConvertedTempTimesUseCase,
                                std::shared_ptr<BulkCreateWorkOrderTimeUseCase> bulkCreateWorkOrderTimeUseCase,
                                std::shared_ptr<CreateWorkOrderTimeUseCase> createWorkOrderTimeUseCase,
                                std::shared_ptr<BulkUpdateUseCase> bulkUpdateUseCase);
    ~WorkOrderTempTimeController() override;

    // The end time given to records without one; the screen sets it when it opens.
    void setDefaultEndTime(std::optional<QDateTime> time) { m_pipeline.defaultEndTime = std::move(time); }
    std::optional<QDateTime> defaultEndTime() const { return m_pipeline.defaultEndTime; }

    // The page loaders (a failed fetch throws), the filters, the marked rows and the
    // send-mark toggle come from PreparedListController.

    // The saved row, or nothing when the save failed (already reported). Creates no
    // work-order time: the send books the record, edited values and all.
    QCoro::Task<std::optional<Row>> updateWorkOrderTempTime(TempTimeFormValues form, Row row, ViewContext context);
    // Throws when the fetch fails, and TempTimesBusyError while a send or another
    // update is running.
    QCoro::Task<UpdateTotalsResult> updateTotals(ViewContext context);
    // The send flow: "upload.dat", work-order times, the sent marks. True only when
    // every step succeeded; false at once while another send or update runs.
    // A send broken off before its marks were confirmed is kept in a journal; the next
    // send (or finishUnfinishedSend) finishes it instead of starting over.
    // A controller held by a shared_ptr stays until its send ends, its page gone or not.
    QCoro::Task<bool> saveToUploadFile(ViewContext context);
    // Finishes the send an earlier one left unfinished, if any; true when one was
    // finished now.
    QCoro::Task<bool> finishUnfinishedSend(ViewContext context);
    // A send of the signed-in user and company waits to be finished (read from disk).
    bool hasUnfinishedSend() const { return journal().batch().has_value() || journal().damaged(); }

    // Records per request of creations and of marks: well under the service's limit
    // on a request body.
    static constexpr int sendPieceSize = 250;

    // Asked when records of an unfinished send were edited after their lines were
    // written: true finishes them as written, false leaves them out, nothing stops.
    using EditedQuestion = JournalledSend::EditedQuestion;
    void setEditedQuestion(EditedQuestion question) { m_send.setEditedQuestion(std::move(question)); }
    // The work-order times of one work order (every page), nothing when they cannot be
    // read: how a creation whose answer was lost is checked.
    using WorkOrderTimesLookup = std::function<QCoro::Task<std::optional<QList<WorkOrderTimeEntity>>>(
        QString workOrderNumber, ViewContext context)>;
    void setWorkOrderTimesLookup(WorkOrderTimesLookup lookup) { m_workOrderTimesLookup = std::move(lookup); }
    // The lookup through the work-order times' list, searched by work-order number.
    static WorkOrderTimesLookup lookupThrough(std::shared_ptr<GetWorkOrderTimesUseCase> useCase);
    // Where the journals are kept (tests point it elsewhere).
    void setJournalFolder(QString folder) { m_journalFolder = std::move(folder); }

    void resetEditedHighlights();

    const WorkOrderTempTimePipeline &pipeline() const { return m_pipeline; }

protected:
    Key preparedKey() const override { return m_filters; }
    QCoro::Task<QList<Row>> prepareList(List list, Key key, ViewContext context) override;
    void beforeAnswering() override { ensureSessionOwner(); }
    QCoro::Task<bool> saveRow(const Row &row, ViewContext context) override;
    void sentChanged(const Row &row) override;
    bool refusesSentChange(const Row &row, bool sent, const ViewContext &context) override;
    void logFailure(const QString &what, const std::exception &error) const override;
    bool patchList(List list, QList<Row> &rows, PreparedRowPositions &positions, const Row &changed,
                   Change change) override;

private:
    struct Fetched
    {
        QList<Row> rows; // as fetched, with the local state laid over them
        QList<Row> prepared; // and ready for display
        WorkOrderTempTimeFilters filters; // what the fetch asked for
    };

    // Every page of the list, prepared on a worker thread; `rows` only when asked for.
    // `overtaken`, when given, ends the fetch once a newer load makes it pointless.
    QCoro::Task<Fetched> fetchAll(bool converted, bool keepFetched, ViewContext context,
                                  std::function<bool()> overtaken = {});
    static UpdateWorkOrderTempTimeRequestModel buildUpdateRequest(const Row &row);

    // Several PUTs in flight at once; each failure is logged and the rest go on.
    QCoro::Task<int> persistTotalsToApi(ViewContext context, const QList<Row> &fetched,
                                        const QList<Row> &prepared);
    static constexpr int totalsInFlight = 6;
    void applyCalculatedTotalsLocally(const QList<Row> &prepared, const WorkOrderTempTimeFilters &filters);
    Row rememberEditedWithSendQueue(const Row &row);
    void ensureSessionOwner();

    using BatchRun = JournalledSend::Run;
    SendJournal journal() const;
    // The ids of the records on the unfiltered Active list, with their fingerprints;
    // throws when it cannot be read.
    QCoro::Task<QHash<QString, QString>> activeFingerprints(ViewContext context);
    QCoro::Task<BatchRun> runBatch(SendJournal &journal, const SendJournal::Batch &batch,
                                   SendJournal::Progress progress, QSet<QString> pending, bool announce,
                                   ViewContext context);
    // Which of the creations exist on the service; nothing when that cannot be read.
    QCoro::Task<std::optional<QList<bool>>> createdOnService(QList<Json> creates, ViewContext context);
    // The creations the service does not hold; nothing when that cannot be read.
    QCoro::Task<std::optional<QList<Json>>> missingOnService(QList<Json> creates, ViewContext context);
    // The rest of an unfinished batch, as finishing it runs it.
    JournalledSend::RunRest finishingRun();
    static QString finishedNow(const BatchRun &run);
    JournalledSend::Flow sendFlow();

    PreparedListUseCases<GetWorkOrderTempTimesUseCase, GetConvertedTempTimesUseCase,
                         UpdateWorkOrderTempTimeUseCase>
        m_listUseCases;
    std::shared_ptr<BulkCreateWorkOrderTimeUseCase> m_bulkCreateWorkOrderTimeUseCase;
    // Taken as the registration passes it; unused, as only a send creates work-order times.
    std::shared_ptr<CreateWorkOrderTimeUseCase> m_createWorkOrderTimeUseCase;
    std::shared_ptr<BulkUpdateUseCase> m_bulkUpdateUseCase;

    WorkOrderTempTimePipeline m_pipeline;
    SavedSendMarks m_savedMarks;
    QString m_sessionOwner;
    // One send or Update Totals at a time: both rebuild the same local state.
    bool m_busy = false;
    WorkOrderTimesLookup m_workOrderTimesLookup;
    QString m_journalFolder = SendJournal::defaultFolder();
    JournalledSend m_send{sendFlow()};
};
