// Processing stocks: preparing a list, and writing "upload_stock.dat" beside writing
// the same bytes.
#include "core/utils/date_time_helper.h"
#include "core/utils/send_marks.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
using Row = WorkOrderTempStockViewModel;

// 200 persons, 30 days of scans, issues and returns.
QList<Row> rows(int count)
{
    QList<Row> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDateTime scan =
            QDateTime(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC).addDays(i % 30).addSecs((i % 600) * 60);
        const Json json = {{"tempStockId", QStringLiteral("s%1").arg(i).toStdString()},
                           {"userId", QStringLiteral("u%1").arg(i % 200).toStdString()},
                           {"userName", "Trades Person"},
                           {"userNumber", QString::number(1000 + i % 200).toStdString()},
                           {"workOrderId", "wo"},
                           {"workOrderNumber", QString::number(50000 + i).toStdString()},
                           {"workCentreId", "wc"},
                           {"workCentreCode", "WC1"},
                           {"partNumber", QStringLiteral("PART-%1").arg(i % 500).toStdString()},
                           {"quantity", (i % 7) - 2},
                           {"status", 1 + i % 2},
                           {"scanTime", DateTimeHelper::toUtcIsoString(scan).toStdString()},
                           {"sent", true}};
        out.append(Row::fromEntity(WorkOrderTempStockEntity::fromModel(WorkOrderTempStockModel::fromJson(json))));
    }
    return out;
}

// What preparing a fetched list does per row on the UI thread: the row, its edited
// entry and its queued flag looked up (none found, the common case).
void BM_PrepareStocks(benchmark::State &state)
{
    QList<WorkOrderTempStockEntity> fetched;
    for (const Row &row : rows(static_cast<int>(state.range(0))))
        fetched.append(WorkOrderTempStockEntity{static_cast<const WorkOrderTempStockFields &>(row)});
    const QHash<QString, Row> edited;
    SendMarks queue;
    for (int i = 0; i < 100; ++i)
        queue.upsert(QStringLiteral("queued%1").arg(i), true);
    for (auto _ : state) {
        QList<Row> prepared;
        prepared.reserve(fetched.size());
        for (const WorkOrderTempStockEntity &entity : fetched) {
            Row &row = prepared.emplace_back(Row::fromEntity(entity));
            if (const auto it = edited.constFind(row.tempStockId); it != edited.cend())
                row.sent = it->sent;
            if (const SendMarks::Mark *mark = queue.find(row.tempStockId))
                row.sent = mark->sent;
        }
        benchmark::DoNotOptimize(prepared);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrepareStocks)->Arg(50'000)->Unit(benchmark::kMillisecond);

void BM_WriteUploadStockDat(benchmark::State &state)
{
    const QList<Row> marked = rows(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("upload_stock.dat");
    for (auto _ : state) {
        const QString failure = TextFileWriter::writeBytes(path,
                                                           WorkOrderTempStockExportFormat::toExportFile(marked));
        if (!failure.isEmpty())
            state.SkipWithError(failure.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteUploadStockDat)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same bytes, ready made, through a bare QSaveFile.
void BM_BareSaveStockFile(benchmark::State &state)
{
    const QByteArray bytes = WorkOrderTempStockExportFormat::toExportFile(rows(static_cast<int>(state.range(0))));
    QTemporaryDir dir;
    const QString path = dir.filePath("upload_stock.dat");
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareSaveStockFile)->Arg(100'000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
