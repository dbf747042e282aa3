// Processing stocks: preparing a list beside the least it must do, the heap a
// prepared row holds, writing "upload_stock.dat" beside writing the same bytes, and
// fetching every page beside a bare fetch-and-parse.
#include "core/clients/api_client.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source_impl.h"
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "features/work_order_temp_stocks/data/repositories/work_order_temp_stock_repository_impl.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/domain/use_cases/bulk_update_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_converted_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/get_work_order_temp_stocks_use_case.h"
#include "features/work_order_temp_stocks/domain/use_cases/update_work_order_temp_stock_use_case.h"
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_local_changes.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include "processing_bench.h"
#include "qt_benchmark_main.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
using Row = WorkOrderTempStockViewModel;
using Entity = WorkOrderTempStockEntity;

// One record as the service would send it: 200 persons, 30 days of scans, issues
// and returns. Each later round has persons and parts of its own, so nothing an
// earlier round made is counted as free.
Json recordJson(int i, int round = 0)
{
    const QDateTime scan =
        QDateTime(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC).addDays(i % 30).addSecs((i % 600) * 60);
    const int person = round * 200 + i % 200;
    return {{"tempStockId", QStringLiteral("s%1").arg(i).toStdString()},
            {"userId", QStringLiteral("u%1").arg(person).toStdString()},
            {"userName", "Trades Person"},
            {"userNumber", QString::number(1000 + person).toStdString()},
            {"workOrderId", "wo"},
            {"workOrderNumber", QString::number(50000 + i).toStdString()},
            {"workCentreId", "wc"},
            {"workCentreCode", "WC1"},
            {"partNumber", QStringLiteral("PART-%1").arg(round * 500 + i % 500).toStdString()},
            {"quantity", (i % 7) - 2},
            {"status", 1 + i % 2},
            {"scanTime", DateTimeHelper::toUtcIsoString(scan).toStdString()},
            {"sent", true}};
}

// Fetched pages of 100 records, each entity as the repository hands it over.
QList<QList<Entity>> fetchedPages(int count, int round = 0)
{
    QList<QList<Entity>> pages;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0)
            pages.append(QList<Entity>());
        pages.last().append(Entity::fromModel(WorkOrderTempStockModel::fromJson(recordJson(i, round))));
    }
    return pages;
}

// Fresh entities, as every fetch parses them: no text shared with the last fetch.
QList<QList<Entity>> freshCopy(const QList<QList<Entity>> &pages)
{
    QList<QList<Entity>> out;
    out.reserve(pages.size());
    for (const QList<Entity> &page : pages) {
        QList<Entity> copy;
        copy.reserve(page.size());
        for (const Entity &entity : page)
            copy.append(entity);
        out.append(std::move(copy));
    }
    return out;
}

// What the controller does with the fetched pages: rows built page by page in one
// list (into room, the room of the list dropped before, when given), the local changes
// laid over once all are in.
QList<Row> prepare(QList<QList<Entity>> pages, qsizetype total, const TempStockLocalChanges &changes,
                   QList<Row> room = {})
{
    QList<Row> prepared = std::move(room);
    prepared.reserve(total);
    WorkOrderTempStockFields::Sharing sharing;
    for (QList<Entity> &page : pages)
        TempStockLocalChanges::appendRows(prepared, std::move(page), &sharing);
    changes.overlay(prepared, false);
    return prepared;
}

// The rows of a fetch as the controller builds them, without local changes.
QList<Row> rows(int count)
{
    return prepare(fetchedPages(count), count, TempStockLocalChanges());
}

// A send queue of 100 marks and 20 edited rows that the list does not hold: every
// row is looked up in both, and found in neither (the common case).
TempStockLocalChanges someChanges()
{
    TempStockLocalChanges changes;
    for (int i = 0; i < 100; ++i)
        changes.sendQueue.upsert(QStringLiteral("queued%1").arg(i), true);
    for (const Row &row : rows(20)) {
        Row edited = row;
        edited.tempStockId = QStringLiteral("edited") + row.tempStockId;
        edited.isEdited = true;
        changes.editedRows.insert(edited.tempStockId, edited);
    }
    return changes;
}

// Range 1: 1 prepares into the room of the list dropped before, which the controller
// keeps for the next preparation (warm); 0 into memory fresh from the system.
void BM_PrepareStocks(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const QList<QList<Entity>> fetched = fetchedPages(count);
    const TempStockLocalChanges changes = someChanges();
    QList<Row> room;
    for (auto _ : state) {
        state.PauseTiming();
        QList<QList<Entity>> pages = freshCopy(fetched);
        state.ResumeTiming();
        QList<Row> prepared = prepare(std::move(pages), count, changes, std::move(room));
        benchmark::DoNotOptimize(prepared);
        state.PauseTiming();
        if (warm) {
            prepared.clear();
            room = std::move(prepared);
        } else {
            prepared = {};
            ProcessMeters::returnFreedMemory();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrepareStocks)
    ->ArgsProduct({{5'000, 50'000, 500'000}, {0, 1}})
    ->ArgNames({"rows", "warm"})
    ->Unit(benchmark::kMillisecond);

// Reading fetched records into entities, as the repository does page by page: the
// cost a row's person, work centre and texts add to the fetch.
void BM_ReadStockRecords(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Json> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.push_back(recordJson(i));
    for (auto _ : state) {
        QList<Entity> page;
        page.reserve(100);
        for (const Json &record : records) {
            page.append(Entity::fromModel(WorkOrderTempStockModel::fromJson(record)));
            if (page.size() == 100) {
                benchmark::DoNotOptimize(page);
                page.clear();
            }
        }
        benchmark::DoNotOptimize(page);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadStockRecords)->Arg(50'000)->Unit(benchmark::kMillisecond);

// The least a preparation does: each fetched record moved into one list and its id
// looked up once. Range 1 as for BM_PrepareStocks: 1 moves into the room of the list
// before, 0 into memory given back to the system first.
void BM_BareStockMoveAndLookUp(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const QList<QList<Entity>> fetched = fetchedPages(count);
    QHash<RecordId, bool> queued;
    for (int i = 0; i < 100; ++i)
        queued.insert(RecordId(QStringLiteral("queued%1").arg(i)), true);
    QList<Entity> all;
    for (auto _ : state) {
        state.PauseTiming();
        QList<QList<Entity>> pages = freshCopy(fetched);
        state.ResumeTiming();
        all.reserve(count);
        int found = 0;
        for (QList<Entity> &page : pages) {
            for (Entity &entity : page) {
                found += queued.contains(entity.tempStockId);
                all.append(std::move(entity));
            }
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(all);
        state.PauseTiming();
        if (warm) {
            all.clear();
        } else {
            all = {};
            ProcessMeters::returnFreedMemory();
        }
        pages = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareStockMoveAndLookUp)
    ->ArgsProduct({{5'000, 50'000, 500'000}, {0, 1}})
    ->ArgNames({"rows", "warm"})
    ->Unit(benchmark::kMillisecond);

// The heap a prepared list holds per row once the fetch is dropped.
void BM_BytesPerPreparedStockRow(benchmark::State &state)
{
    const TempStockLocalChanges changes = someChanges();
    ProcessingBench::reportBytesPerRow(state, recordJson, [&changes](int count, int round) {
        return prepare(fetchedPages(count, round), count, changes);
    });
    state.counters["sizeof_row"] = double(sizeof(Row));
}
BENCHMARK(BM_BytesPerPreparedStockRow)->Arg(50'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WriteUploadStockDat(benchmark::State &state)
{
    const QList<Row> marked = rows(static_cast<int>(state.range(0)));
    // As the send makes it from its rows: the lines once, then written.
    ProcessingBench::writeFileEachIteration(state, "upload_stock.dat", [&marked](const QString &path) {
        return TextFileWriter::writeBytes(path, WorkOrderTempStockExportFormat::toExportFile(marked));
    });
}
BENCHMARK(BM_WriteUploadStockDat)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same bytes, ready made, through a bare QSaveFile.
void BM_BareSaveStockFile(benchmark::State &state)
{
    ProcessingBench::bareSaveEachIteration(
        state, "upload_stock.dat",
        WorkOrderTempStockExportFormat::toExportFile(rows(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_BareSaveStockFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

const QString listPath = QStringLiteral("/api/WorkOrderTempStocks/pagination");

void BM_FetchEveryStockPage(benchmark::State &state)
{
    PagedBackend server(listPath, [](int i) { return recordJson(i); });
    const std::shared_ptr<ApiClient> api = ProcessingBench::pagedApi(server);
    auto repository = std::make_shared<WorkOrderTempStockRepositoryImpl>(
        std::make_shared<WorkOrderTempStockRemoteDataSourceImpl>(api));
    WorkOrderTempStockController controller(std::make_shared<GetWorkOrderTempStocksUseCase>(repository),
                                            std::make_shared<UpdateWorkOrderTempStockUseCase>(repository),
                                            std::make_shared<GetConvertedTempStocksUseCase>(repository),
                                            std::make_shared<BulkUpdateTempStockUseCase>(repository));
    ProcessingBench::fetchEveryPageEachIteration(state, controller);
}
BENCHMARK(BM_FetchEveryStockPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareFetchAndParseStocks(benchmark::State &state)
{
    PagedBackend server(listPath, [](int i) { return recordJson(i); });
    runBareFetchAndParse(state, server);
}
BENCHMARK(BM_BareFetchAndParseStocks)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
