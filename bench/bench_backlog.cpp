// A month of unsent work as a user meets it: each pair measures what the user waits for beside
// the same requests or file made bare, in one run against the stand-in on loopback.
#include "bare_save_file.h"
#include "core/utils/preference_store.h"
#include "paged_fetch.h"
#include "qt_benchmark_main.h"
#include "tallyvane_app/features/work_order_temp_times/temp_time_stack.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcoronetworkreply.h>

namespace {

// --- Sending a large batch ---

using Json = nlohmann::ordered_json;

// A processing-times service holding `count` unsent records of three hours, each of its
// own person (so no totals are saved), and an export folder.
struct SendBench
{
    TempTimeStack stack;
    QTemporaryDir dir;

    explicit SendBench(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            stack.active.append(Json{{"tempTimeId", "t" + n},
                                     {"userId", "u" + n},
                                     {"operationNumber", "20"},
                                     {"userName", "Person " + n},
                                     {"userNumber", std::to_string(1000 + i)},
                                     {"workOrderId", "wo-1"},
                                     {"workOrderNumber", std::to_string(50000 + i % 97)},
                                     {"operatorNumber", "7"},
                                     {"classificationId", "cls-1"},
                                     {"classificationCode", "ASM"},
                                     {"workCenterId", "wc-1"},
                                     {"workCentreCode", "WC1"},
                                     {"workCenterName", "Assembly"},
                                     {"startTime", "2024-03-05T07:00:00.000Z"},
                                     {"endTime", "2024-03-05T10:00:00.000Z"},
                                     {"hours", 3.0},
                                     {"total", 3.0},
                                     {"dailyTotal", 3.0},
                                     {"sent", false}});
        }
        // The service answers without keeping what it was sent: every run is the same.
        stack.onBulkCreate = [](const ReceivedRequest &) {
            return ScriptedResponse::json(Json{{"created", true}});
        };
        stack.preferences().setString("UPLOAD_DAT_DOWNLOAD_LOCATION", dir.path());
    }
    QString file() const { return dir.filePath("upload.dat"); }
};

// The real flow: every page read and prepared, the records read again before the
// file, the journal, the file, the work-order times and the marks in pieces.
void BM_Send(benchmark::State &state)
{
    SendBench bench(static_cast<int>(state.range(0)));
    const ProcessCost cost;
    for (auto _ : state) {
        if (!QCoro::waitFor(bench.stack.controller().saveToUploadFile(bench.stack.context())))
            state.SkipWithError("the send failed");
    }
    cost.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Send)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

QCoro::Task<> postAll(QNetworkAccessManager &network, QUrl origin, QList<ReceivedRequest> requests)
{
    for (const ReceivedRequest &sent : requests) {
        QNetworkRequest request(QUrl(origin.toString() + sent.path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(co_await network.post(request, sent.body));
        const QByteArray bytes = reply->readAll();
        // A page is read as the flow reads it; the other replies are not looked at.
        if (sent.path == TempTimeStack::activePath) {
            const Json page = Json::parse(bytes.constBegin(), bytes.constEnd());
            benchmark::DoNotOptimize(page["items"].size());
        }
    }
}

// The same requests, bodies made beforehand, and the same file bytes through a bare
// QSaveFile.
void BM_BareSendRequests(benchmark::State &state)
{
    SendBench bench(static_cast<int>(state.range(0)));
    if (!QCoro::waitFor(bench.stack.controller().saveToUploadFile(bench.stack.context()))) {
        state.SkipWithError("the send failed");
        return;
    }
    QFile made(bench.file());
    made.open(QIODevice::ReadOnly);
    const BareSaveFile bare(made.readAll(), 1024);
    const QList<ReceivedRequest> requests = bench.stack.backend().requests();
    const qsizetype beforeFile = [&requests] {
        // The file is written after the second reading of the list, before the first creation.
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (requests[i].path == TempTimeStack::bulkCreatePath)
                return i;
        }
        return requests.size();
    }();
    QNetworkAccessManager network;
    const QUrl origin = bench.stack.backend().origin();
    const ProcessCost cost;
    for (auto _ : state) {
        QCoro::waitFor(postAll(network, origin, requests.mid(0, beforeFile)));
        bare.write(bench.file());
        QCoro::waitFor(postAll(network, origin, requests.mid(beforeFile)));
    }
    cost.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareSendRequests)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Opening, ticking and the totals of a large list ---

// --- The stand-in's pages ---

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
