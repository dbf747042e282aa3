#pragma once

#include "core/pagination/prepared_list_controller.h"
#include "core/pagination/prepared_list_use_cases.h"
#include "core/pagination/search_request.h"
#include "features/processing/presentation/controllers/saved_send_marks.h"
#include "features/processing/presentation/controllers/send_marks.h"
#include "features/processing/presentation/services/journalled_send.h"
#include "features/processing/presentation/services/send_journal.h"
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_local_changes.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_filters.h"
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form_values.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class GetWorkOrderTempStocksUseCase;
class UpdateWorkOrderTempStockUseCase;
class GetConvertedTempStocksUseCase;
class BulkUpdateTempStockUseCase;
struct WorkOrderTempStockEntity;
struct UpdateWorkOrderTempStockRequestModel;
template<class T>
struct PaginatedResult;

// Serves the Active and Sent lists of the processing-stocks screen from lists fetched
// whole, keeps the user's edits and send marks across visits, and runs the send.
// Its state belongs to the signed-in user: a sign-in by another user or company
// starts it afresh.
class WorkOrderTempStockController
    : public PreparedListController<WorkOrderTempStockViewModel, WorkOrderTempStockFilters,
                                    std::pair<WorkOrderTempStockFilters, QString>>,
      public std::enable_shared_from_this<WorkOrderTempStockController>
{
public:
    using Row = WorkOrderTempStockViewModel;
    using Filters = WorkOrderTempStockFilters;

    WorkOrderTempStockController(std::shared_ptr<GetWorkOrderTempStocksUseCase> getWorkOrderTempStocks,
                                 std::shared_ptr<UpdateWorkOrderTempStockUseCase> updateWorkOrderTempStock,
                                 std::shared_ptr<GetConvertedTempStocksUseCase> getConvertedTempStocks,
                                 std::shared_ptr<BulkUpdateTempStockUseCase> bulkUpdateTempStock);
    ~WorkOrderTempStockController() override;

    QCoro::Task<std::optional<Row>> updateWorkOrderTempStock(TempStockFormValues form, Row row,
                                                             ViewContext context);
    // The screen calls this before every refresh of its tables.
    void resetEditedHighlights();

    // Writes "upload_stock.dat" for the marked rows and marks them sent; true when
    // both happened. A second call while one runs is refused (false).
    // A send broken off before its marks were confirmed is kept in a journal; the next
    // send (or finishUnfinishedSend) finishes it instead of writing its lines again.
    // A controller held by a shared_ptr stays until its send ends, its page gone or not.
    QCoro::Task<bool> saveToUploadFile(ViewContext context);
    // Finishes the send an earlier one left unfinished, if any; true when one was
    // finished now.
    QCoro::Task<bool> finishUnfinishedSend(ViewContext context);
    // A send of the signed-in user and company waits to be finished (read from disk).
    bool hasUnfinishedSend() const { return journal().batch().has_value() || journal().damaged(); }
    bool isSending() const { return m_sending; }

    // Records per request of marks: well under the service's limit on a request body.
    static constexpr int sendPieceSize = 250;
    // Asked when records of an unfinished send were edited after their lines were
    // written: true finishes them as written, false leaves them out, nothing stops.
    using EditedQuestion = JournalledSend::EditedQuestion;
    void setEditedQuestion(EditedQuestion question) { m_send.setEditedQuestion(std::move(question)); }
    // Where the journals are kept (tests point it elsewhere).
    void setJournalFolder(QString folder) { m_journalFolder = std::move(folder); }

    // The local state, for the screen's look and for tests.
    const SendMarks &sendQueue() const { return m_local.sendQueue; }
    const QHash<RecordId, Row> &editedRows() const { return m_local.editedRows; }

protected:
    Key preparedKey() const override;
    QCoro::Task<QList<Row>> prepareList(List list, Key key, ViewContext context) override;
    void beforeAnswering() override { adoptSessionOwner(); }
    QCoro::Task<bool> saveRow(const Row &row, ViewContext context) override;
    void sentChanged(const Row &row) override;
    void logFailure(const QString &what, const std::exception &error) const override;
    bool patchList(List list, QList<Row> &rows, PreparedRowPositions &positions, const Row &changed,
                   Change change) override;

private:
    using PageFetch = std::function<QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>(
        WorkOrderTempStockSearchRequest, ViewContext)>;

    void adoptSessionOwner();
    UpdateWorkOrderTempStockRequestModel buildUpdateRequest(const Row &row) const;

    // `overtaken`, when given, ends the fetch once a newer load makes it pointless.
    QCoro::Task<QList<Row>> fetchAll(PageFetch fetch, Filters filters, ViewContext context,
                                     std::function<bool()> overtaken, bool reportsProgress);

    void cacheEditedRow(const Row &row);
    void syncSendQueue(const Row &row);
    void clearEditedRows(const QStringList &ids);
    void clearLocalState();

    using BatchRun = JournalledSend::Run;
    SendJournal journal() const;
    // The ids of the records on the unfiltered Active list, with their fingerprints;
    // throws when it cannot be read.
    QCoro::Task<QHash<QString, QString>> activeFingerprints(ViewContext context);
    QCoro::Task<BatchRun> runBatch(SendJournal &journal, const SendJournal::Batch &batch,
                                   SendJournal::Progress progress, QSet<QString> pending, ViewContext context);
    // The rest of an unfinished batch, as finishing it runs it.
    JournalledSend::RunRest finishingRun();
    static QString finishedNow(const BatchRun &run);
    JournalledSend::Flow sendFlow();

    PreparedListUseCases<GetWorkOrderTempStocksUseCase, GetConvertedTempStocksUseCase,
                         UpdateWorkOrderTempStockUseCase>
        m_listUseCases;
    std::shared_ptr<BulkUpdateTempStockUseCase> m_bulkUpdateTempStockUseCase;

    TempStockLocalChanges m_local;
    SavedSendMarks m_savedMarks;

    QString m_owner; // the signed-in user and company the local state belongs to
    bool m_sending = false;
    QString m_journalFolder = SendJournal::defaultFolder();
    JournalledSend m_send{sendFlow()};
};
