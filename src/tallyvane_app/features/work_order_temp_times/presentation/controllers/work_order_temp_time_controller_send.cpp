// The send flow of WorkOrderTempTimeController: "upload.dat", the work-order times
// and the sent marks.
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/toast_sink.h"
#include "features/processing/presentation/controllers/send_in_progress.h"
#include "features/processing/presentation/export/export_file_writer.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/temp_time_booking_check.h"
#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"
#include "features/work_order_temp_times/work_order_temp_times_logging.h"
#include "features/work_order_times/data/models/bulk_work_order_time_request_model.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"

#include <stdexcept>

namespace {
// A record time as it stands: UTC when the text names a zone, local otherwise.
QDateTime timeAsItStands(const std::optional<QString> &text, const char *what)
{
    if (!text)
        throw std::invalid_argument(std::string("the record has no ") + what);
    const auto parsed = IsoDateTime::parse(text->trimmed());
    if (!parsed)
        throw std::invalid_argument(std::string("invalid ") + what + ": " + text->toStdString());
    return *parsed;
}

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
} // namespace

QCoro::Task<std::optional<QString>> WorkOrderTempTimeController::writeToFile(QList<Row> rows, ViewContext context)
{
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    const ExportFileWriter::FileWrite writeFile = [rows = std::move(rows)](const QString &path) {
        return WorkOrderTempTimeDatFormat::writeDatFile(path, rows);
    };
    auto writing = ExportFileWriter::write(DatDownloadType::times, writeFile, context);
    const std::optional<QString> file = co_await writing;
    if (file)
        qCInfo(lcWorkOrderTempTimes).noquote() << QStringLiteral("✅ Saved Work Order Temp Times to: ") + *file;
    co_return file;
}

QCoro::Task<bool> WorkOrderTempTimeController::saveToUploadFile(ViewContext context)
{
    if (m_busy) {
        qCInfo(lcWorkOrderTempTimes) << "Send refused: a send or an update of the totals is running";
        SendInProgress::report(context, QStringLiteral("Another send or an update of the totals"));
        co_return false;
    }
    BusyScope busy(m_busy);
    ensureSessionOwner();
    try {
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

        if (const QList<BookingProblem> refused = TempTimeBookingCheck::problems(marked); !refused.isEmpty()) {
            BookingRefusal::report(context, refused);
            co_return false;
        }

        auto writing = writeToFile(marked, context);
        const std::optional<QString> path = co_await writing;
        if (!path)
            co_return false;
        ToastSink::success(
            context, QStringLiteral("Saved upload.dat with %1 record(s) to %2.").arg(marked.size()).arg(*path),
            QStringLiteral("Export complete"));

        BulkWorkOrderTimeRequestModel bulk;
        int skipped = 0;
        for (const Row &row : marked) {
            if (row.effectiveOperationNumber().isEmpty())
                ++skipped;
            else
                bulk.items.append(workOrderTimeRequest(row));
        }
        if (bulk.items.isEmpty()) {
            ToastSink::error(context, QStringLiteral("No valid records to create. Operation number is required."),
                             QStringLiteral("Create failed"));
            co_return false;
        }
        if (skipped > 0) {
            ToastSink::error(context,
                             QStringLiteral("Skipped %1 record(s) without an operation number.").arg(skipped),
                             QStringLiteral("Some records skipped"));
        }
        const qsizetype created = bulk.items.size();
        co_await m_bulkCreateWorkOrderTimeUseCase->call(std::move(bulk), context);
        ToastSink::success(context, QStringLiteral("Created %1 work order time record(s).").arg(created),
                           QStringLiteral("Created"));

        QStringList ids;
        ids.reserve(marked.size());
        for (const Row &row : marked)
            ids.append(row.tempTimeId);
        const bool ok = co_await m_bulkUpdateUseCase->call(ids, context);
        if (!ok) {
            ToastSink::error(context,
                             QStringLiteral("Records were exported and created, but marking them as sent failed."),
                             QStringLiteral("Update failed"));
            co_return false;
        }
        m_pipeline.clearEditedRows(ids);
        m_pipeline.removeFromSendQueue(ids);
        invalidatePreparedCache();
        ToastSink::success(context, QStringLiteral("Marked %1 sent record(s) as processed.").arg(marked.size()),
                           QStringLiteral("Send complete"));
        co_return true;
    } catch (const std::exception &error) {
        qCCritical(lcWorkOrderTempTimes).noquote()
            << QStringLiteral("❌ Error saving to upload.dat: ") + QString::fromUtf8(error.what());
    }
    ToastSink::error(context, QStringLiteral("Failed to export or send processing times."),
                     QStringLiteral("Send failed"));
    co_return false;
}
