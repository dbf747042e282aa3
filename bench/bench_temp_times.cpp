// Processing times: preparing the Active list, writing "upload.dat" and fetching
// every page, each beside the bare loop it must stay close to.
#include "core/clients/api_client.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_times/data/data_sources/work_order_temp_time_remote_data_source_impl.h"
#include "features/work_order_temp_times/data/repositories/work_order_temp_time_repository_impl.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_pipeline.h"
#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"
#include "features/work_order_times/data/repositories/work_order_time_repository_impl.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"

#include "processing_bench.h"
#include "qt_benchmark_main.h"
#include "support/test_fixtures.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
using Row = WorkOrderTempTimeViewModel;

// One record as the service would send it: 200 persons, 30 days, a third of the
// records under 8 hours, a few without an end time. Each later round has persons and
// operations of its own, so nothing an earlier round made is counted as free.
Json recordJson(int i, int round = 0)
{
    const int person = round * 200 + i % 200;
    const QDateTime start =
        QDateTime(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC).addDays(i % 30).addSecs((i % 7) * 3600);
    const int minutes = (i % 3 == 0) ? 420 : 540;
    Json json = {
        {"tempTimeId", QStringLiteral("t%1").arg(i).toStdString()},
        {"userId", QStringLiteral("u%1").arg(person).toStdString()},
        {"operationNumber", QString::number(round * 90 + 10 + i % 90).toStdString()},
        {"userName", "Trades Person"},
        {"userNumber", QString::number(1000 + person).toStdString()},
        {"workOrderId", "wo"},
        {"workOrderNumber", QString::number(50000 + i).toStdString()},
        {"workOrderNumberDigit", 50000 + i},
        {"operatorId", "op"},
        {"operatorNumber", "7"},
        {"operatorNumberDigit", 7},
        {"classificationId", "cls"},
        {"classificationCode", "ASM"},
        {"classificationDescription", "Assembly"},
        {"workCenterId", "wc"},
        {"workCentreCode", "WC1"},
        {"workCenterName", "Hall"},
        {"workCenterDescription", nullptr},
        {"startTime", DateTimeHelper::toUtcIsoString(start).toStdString()},
        {"startRecordId", "s"},
        {"startReaderId", "r"},
        {"endTime", i % 50 == 0 ? Json(nullptr)
                                : Json(DateTimeHelper::toUtcIsoString(start.addSecs(minutes * 60)).toStdString())},
        {"endRecordId", "e"},
        {"endReaderId", "r"},
        {"hours", minutes / 60.0},
        {"total", 0.0},
        {"dailyTotal", 0.0},
        {"sent", false},
        {"sendTime", nullptr},
        {"converted", false}};
    return json;
}

QList<WorkOrderTempTimeEntity> entities(int count, int round = 0)
{
    QList<WorkOrderTempTimeEntity> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(recordJson(i, round))));
    return out;
}

// Range 1: 1 prepares into the room of the list dropped before, as the controller
// hands it on (warm); 0 into memory fresh from the system, as the first fetch of a
// run or a list longer than any before it does. The counters give the page faults
// per round.
void BM_PrepareActive(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const QList<WorkOrderTempTimeEntity> fetched = entities(count);
    const QDateTime defaultEnd = QDateTime(QDate(2024, 4, 1), QTime(12, 0), Qt::LocalTime);
    QList<Row> storage;
    if (warm) {
        // The first round too has a list dropped before it, made here untimed: with few
        // rounds of a long list, a first round into fresh memory outweighed the rest.
        storage = WorkOrderTempTimePipeline().prepareBatch(fetched, false).prepared;
        storage.clear();
    }
    const ProcessCost cost;
    for (auto _ : state) {
        // What the controller's worker runs on every fetch, and the queue it adopts.
        WorkOrderTempTimePipeline pipeline;
        pipeline.defaultEndTime = defaultEnd;
        WorkOrderTempTimePipeline::Batch batch = pipeline.prepareBatch(fetched, false, false, std::move(storage));
        pipeline.adopt(batch);
        benchmark::DoNotOptimize(batch);

        state.PauseTiming();
        if (warm) {
            storage = std::move(batch.prepared);
            storage.clear();
        }
        batch = {};
        pipeline.clear();
        if (!warm)
            ProcessMeters::returnFreedMemory();
        state.ResumeTiming();
    }
    cost.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrepareActive)
    ->ArgsProduct({{5'000, 50'000, 500'000}, {0, 1}})
    ->ArgNames({"rows", "warm"})
    ->Unit(benchmark::kMillisecond);

// What is left on the UI thread once the worker is done: the automatic marks queued
// and the first page cut out.
void BM_AdoptOnUiThread(benchmark::State &state)
{
    const QList<WorkOrderTempTimeEntity> fetched = entities(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        WorkOrderTempTimePipeline pipeline;
        WorkOrderTempTimePipeline::Batch batch = pipeline.prepareBatch(fetched, false);
        state.ResumeTiming();
        pipeline.adopt(batch);
        const QList<Row> page = batch.prepared.mid(0, 25);
        benchmark::DoNotOptimize(page);
        state.PauseTiming();
        batch = {};
        pipeline.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdoptOnUiThread)->Arg(50'000)->Iterations(10)->Unit(benchmark::kMillisecond);

// Only the grouping by person and local day, and the sums: the local day from the
// start's instant, the person by its text.
// Range 1 as for BM_PrepareActive: 0 gives what was freed back to the system before
// each round, so its table is built in fresh memory as the preparation's lists are.
void BM_BareGroupAndSum(benchmark::State &state)
{
    const QList<WorkOrderTempTimeEntity> fetched = entities(static_cast<int>(state.range(0)));
    const bool warm = state.range(1) != 0;
    const ProcessCost cost;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            ProcessMeters::returnFreedMemory();
            state.ResumeTiming();
        }
        QHash<std::pair<QString, qint64>, double> sums;
        for (const WorkOrderTempTimeEntity &entity : fetched) {
            // The records come with their times read.
            const qint64 day =
                QDateTime::fromMSecsSinceEpoch(*entity.startTime.utcMs(), Qt::LocalTime).date().toJulianDay();
            const TempTimePerson &who = *entity.person;
            sums[{who.userNumber.value_or(who.userId), day}] += entity.hours;
        }
        benchmark::DoNotOptimize(sums);
    }
    cost.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareGroupAndSum)
    ->ArgsProduct({{5'000, 50'000, 500'000}, {0, 1}})
    ->ArgNames({"rows", "warm"})
    ->Unit(benchmark::kMillisecond);

// The heap a prepared list and its send queue hold per row, the fetched records
// dropped: the rows keep the texts they share with them.
void BM_BytesPerPreparedRow(benchmark::State &state)
{
    struct Prepared
    {
        WorkOrderTempTimePipeline pipeline;
        WorkOrderTempTimePipeline::Batch batch;
    };
    ProcessingBench::reportBytesPerRow(state, recordJson, [](int count, int round) {
        auto prepared = std::make_unique<Prepared>();
        prepared->batch = prepared->pipeline.prepareBatch(entities(count, round), false);
        prepared->pipeline.adopt(prepared->batch);
        return prepared;
    });
}
BENCHMARK(BM_BytesPerPreparedRow)->Arg(50'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The rows as the list's preparation makes them, sharing the texts and groups their
// records repeat, each with an end time.
QList<Row> rowsToExport(int count)
{
    QList<Row> rows = WorkOrderTempTimePipeline().prepareBatch(entities(count), false).prepared;
    for (Row &row : rows) {
        if (!row.endTime)
            row.endTime = row.startTime;
    }
    return rows;
}

// The file as the send makes it from its rows: the lines once, then written.
void writeUploadDatEachIteration(benchmark::State &state, const QList<Row> &rows)
{
    ProcessingBench::writeFileEachIteration(state, "upload.dat", [&rows](const QString &path) {
        return TextFileWriter::writeBytes(path, WorkOrderTempTimeDatFormat::toDatFile(rows));
    });
}

void BM_WriteUploadDat(benchmark::State &state)
{
    writeUploadDatEachIteration(state, rowsToExport(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WriteUploadDat)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same file size made of the first 100 rows over and over, their texts and groups
// shared: what a line costs when its fields are all in the cache. Beside
// BM_WriteUploadDat it shows how much of a line is spent waiting on memory.
void BM_WriteUploadDatOfFewRows(benchmark::State &state)
{
    const QList<Row> few = rowsToExport(100);
    QList<Row> rows;
    rows.reserve(state.range(0));
    for (qsizetype i = 0; i < state.range(0); ++i)
        rows.append(few[i % few.size()]);
    writeUploadDatEachIteration(state, rows);
}
BENCHMARK(BM_WriteUploadDatOfFewRows)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Only reading what a line writes, each text's units summed, nothing written: the
// floor set by reaching a row's texts and groups in their heap blocks.
void BM_ReadUploadDatFields(benchmark::State &state)
{
    const QList<Row> rows = rowsToExport(static_cast<int>(state.range(0)));
    const auto units = [](QStringView text) {
        unsigned sum = 0;
        for (const QChar c : text)
            sum += c.unicode();
        return sum;
    };
    for (auto _ : state) {
        unsigned sum = 0;
        for (const Row &row : rows) {
            const std::optional<QString> &user = row.person->userNumber;
            sum += units(row.workOrderNumber) + units(row.effectiveOperationNumberView())
                   + units(row.workCentre->workCentreCode) + units(user ? QStringView(*user) : QStringView())
                   + units(row.activity->classificationCode) + unsigned(row.hours)
                   + unsigned(row.endTime.reading().value_or(TimeText::Reading()).ms);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadUploadDatFields)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Only the lines, into memory: what making them costs without the file.
void BM_UploadDatLines(benchmark::State &state)
{
    const QList<Row> rows = rowsToExport(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkOrderTempTimeDatFormat::toDatFile(rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UploadDatLines)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same bytes, ready made, through a bare QSaveFile.
void BM_BareSaveFile(benchmark::State &state)
{
    ProcessingBench::bareSaveEachIteration(
        state, "upload.dat",
        WorkOrderTempTimeDatFormat::toDatFile(rowsToExport(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_BareSaveFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

const QString listPath = QStringLiteral("/api/WorkOrderTempTimes/pagination");

void BM_FetchEveryPage(benchmark::State &state)
{
    PagedBackend server(listPath, [](int i) { return recordJson(i); });
    const std::shared_ptr<ApiClient> api = ProcessingBench::pagedApi(server);
    auto repository = std::make_shared<WorkOrderTempTimeRepositoryImpl>(
        std::make_shared<WorkOrderTempTimeRemoteDataSourceImpl>(api));
    auto workOrderTimes = std::make_shared<WorkOrderTimeRepositoryImpl>(
        std::make_shared<WorkOrderTimeRemoteDataSourceImpl>(api));
    WorkOrderTempTimeController controller(std::make_shared<GetWorkOrderTempTimesUseCase>(repository),
                                           std::make_shared<UpdateWorkOrderTempTimeUseCase>(repository),
                                           std::make_shared<GetConvertedTempTimesUseCase>(repository),
                                           std::make_shared<BulkCreateWorkOrderTimeUseCase>(workOrderTimes),
                                           std::make_shared<CreateWorkOrderTimeUseCase>(workOrderTimes),
                                           std::make_shared<BulkUpdateUseCase>(repository));
    ProcessingBench::fetchEveryPageEachIteration(state, controller);
}
BENCHMARK(BM_FetchEveryPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareFetchAndParse(benchmark::State &state)
{
    PagedBackend server(listPath, [](int i) { return recordJson(i); });
    runBareFetchAndParse(state, server);
}
BENCHMARK(BM_BareFetchAndParse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
