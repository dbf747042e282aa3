#pragma once

#include "core/clients/api_client.h"
#include "core/utils/json.h"

#include "bare_save_file.h"
#include "paged_fetch.h"
#include "process_meters.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>

// What the processing-times and processing-stocks benches do alike: an export file
// written beside its bare baseline, every page fetched, the heap a prepared row holds.
namespace ProcessingBench {

// The export as the send writes it, write(path) answering why it failed or nothing.
// Compare CPU time with the baseline's: both end in the same flush to disk, whose
// wall time swings with the machine's other writers.
inline void writeFileEachIteration(benchmark::State &state, const QString &fileName,
                                   const std::function<QString(const QString &path)> &write)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    for (auto _ : state) {
        const QString failure = write(path);
        if (!failure.isEmpty())
            state.SkipWithError(failure.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same bytes, ready made, through a bare QSaveFile.
inline void bareSaveEachIteration(benchmark::State &state, const QString &fileName, QByteArray bytes)
{
    const BareSaveFile bare(std::move(bytes));
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    for (auto _ : state)
        bare.write(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// An API client of the back end's origin, for a controller's repositories.
inline std::shared_ptr<ApiClient> pagedApi(PagedBackend &server)
{
    ApiClientOptions options;
    options.endpoint = server.backend.origin();
    return std::make_shared<ApiClient>(server.prefs.store(), options);
}

// Page 1 of the controller's Active list from the back end, every page fetched, parsed
// and prepared each time.
template<class Controller>
void fetchEveryPageEachIteration(benchmark::State &state, Controller &controller)
{
    const ProcessCost cost;
    for (auto _ : state) {
        const auto page = QCoro::waitFor(controller.loadMore(TLoadOptions{.page = 1, .itemsPerPage = 25}, {}));
        if (page.totalItems != PagedBackend::count)
            state.SkipWithError("wrong row count");
    }
    cost.report(state);
    state.SetItemsProcessed(state.iterations() * PagedBackend::count);
}

// The heap that what prepare(count, round) answers holds per row (not timed), beside
// the records' JSON text: the counters report bytes per row and JSON bytes per record.
// Each repetition reads a round of records not seen before, so nothing an earlier
// round made is counted as free.
template<class Prepare>
void reportBytesPerRow(benchmark::State &state, const std::function<Json(int i, int round)> &record,
                       Prepare prepare)
{
    const int count = static_cast<int>(state.range(0));
    static int round = 0;
    std::size_t jsonBytes = 0;
    double perRow = 0;
    for (auto _ : state) {
        ++round;
        jsonBytes = 0;
        for (int i = 0; i < count; ++i)
            jsonBytes += record(i, round).dump().size();
        const std::size_t before = ProcessMeters::heapInUse();
        const auto prepared = prepare(count, round);
        perRow = (double(ProcessMeters::heapInUse()) - double(before)) / count;
        benchmark::DoNotOptimize(prepared);
    }
    state.counters["bytes_per_row"] = perRow;
    state.counters["json_bytes_per_record"] = double(jsonBytes) / count;
}

} // namespace ProcessingBench
