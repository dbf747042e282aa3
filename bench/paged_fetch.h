#pragma once

#include "core/utils/json.h"

#include "process_meters.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <qcoro/qcoronetworkreply.h>

#include <functional>
#include <memory>

// Fetching every page of a list beside a bare fetch-and-parse of the same pages.

// What the whole process spends per iteration, the pool's workers and Qt's network
// thread too (the benchmark's CPU time is the calling thread's alone), and the page
// faults: freed memory given back to the system is faulted in again when next used.
class ProcessCost
{
public:
    void report(benchmark::State &state) const
    {
        const double iterations = double(state.iterations());
        state.counters["process_cpu_ms"] = (cpuMs() - m_cpuMs) / iterations;
        state.counters["page_faults"] = double(faults() - m_faults) / iterations;
    }

private:
    static double cpuMs() { return ProcessMeters::processCpuMs(); }
    static long long faults() { return ProcessMeters::pageFaults(); }

    double m_cpuMs = cpuMs();
    long long m_faults = faults();
};

// A loopback back end answering path with 10,000 records in 100 ready-made pages.
struct PagedBackend
{
    static constexpr int count = 10'000;
    static constexpr int pageSize = 100;

    TestPreferences prefs;
    TestBackend backend;
    QString path;
    QList<QByteArray> pages;

    PagedBackend(QString listPath, const std::function<Json(int)> &record) : path(std::move(listPath))
    {
        for (int page = 1; page <= count / pageSize; ++page) {
            Json items = Json::array();
            for (int i = (page - 1) * pageSize; i < page * pageSize; ++i)
                items.push_back(record(i));
            const Json body = {
                {"items", items},      {"pageNumber", page},          {"totalPages", count / pageSize},
                {"totalCount", count}, {"hasPreviousPage", page > 1}, {"hasNextPage", page < count / pageSize}};
            pages.append(QByteArray::fromStdString(body.dump()));
        }
        backend.on("POST", path, [this](const ReceivedRequest &request) {
            ScriptedResponse response;
            response.body = pages.value(request.json().value("pageNumber", 1) - 1);
            return response;
        });
    }
};

// The least a fetch of every page does: each page posted, its reply parsed into a
// tree and its records counted.
inline QCoro::Task<int> bareFetch(QNetworkAccessManager &network, QUrl url)
{
    int rows = 0;
    for (int page = 1;; ++page) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const QByteArray body = QByteArray::fromStdString(Json{{"pageNumber", page}, {"pageSize", 100}}.dump());
        std::unique_ptr<QNetworkReply> reply(co_await network.post(request, body));
        const QByteArray bytes = reply->readAll();
        const Json json = Json::parse(bytes.constBegin(), bytes.constEnd());
        rows += static_cast<int>(json["items"].size());
        if (!json["hasNextPage"].get<bool>())
            break;
    }
    co_return rows;
}

inline void runBareFetchAndParse(benchmark::State &state, PagedBackend &server)
{
    QNetworkAccessManager network;
    const QUrl url(server.backend.origin().toString() + server.path);
    const ProcessCost cost;
    for (auto _ : state) {
        if (QCoro::waitFor(bareFetch(network, url)) != PagedBackend::count)
            state.SkipWithError("wrong row count");
    }
    cost.report(state);
    state.SetItemsProcessed(state.iterations() * PagedBackend::count);
}
