// A month of unsent work as a user meets it: each pair measures what the user waits for beside
// the same requests or file made bare, in one run against the stand-in on loopback.
#include "bare_save_file.h"
#include "core/utils/preference_store.h"
#include "e2e/support/e2e_session.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "paged_fetch.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"
#include "qt_benchmark_main.h"
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"
#include "tallyvane_app/features/work_order_temp_times/temp_time_stack.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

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

// The real program against its stand-in, one session for the whole run: the list is seeded
// through the stand-in's database, between iterations, and the bare yardsticks ask the same
// stand-in with the same token.
class BacklogSession
{
public:
    static BacklogSession &instance()
    {
        static BacklogSession session;
        return session;
    }

    bool ready() const { return m_ready; }
    E2eSession &session() { return m_session; }
    QUrl origin() { return m_session.standin().origin(); }
    const QByteArray &token() const { return m_token; }
    QString classificationId() const
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench-backlog")));
        query.exec(QStringLiteral("SELECT classification_id FROM temp_times WHERE converted = 0 LIMIT 1"));
        return query.next() ? query.value(0).toString() : QString();
    }

    // The active list holds exactly `count` records: persons over thirty days, 8.5 hours each
    // (none marked by itself), every totals at 0, so each person-day has a total to save.
    bool seed(int count)
    {
        if (m_seeded == count)
            return resetTotals();
        const bool ok =
            run(QStringLiteral("DELETE FROM temp_times WHERE converted = 0"))
            && run(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1), "
                       "p AS (SELECT id, ROW_NUMBER() OVER (ORDER BY id) - 1 AS k FROM trades_persons), "
                       "pc AS (SELECT COUNT(*) AS c FROM trades_persons), "
                       "t AS (SELECT * FROM temp_times LIMIT 1), "
                       "s AS (SELECT n.i, p.id AS person, 1793599200000 + ((n.i / pc.c) % 30) * 86400000 "
                       "      + (n.i / (pc.c * 30)) * 1800000 AS ms FROM n, pc JOIN p ON p.k = n.i % pc.c) "
                       "INSERT INTO temp_times (id, trades_person_id, work_order_id, operation_number, "
                       "operation_id, classification_id, work_centre_id, start_time, start_ms, end_time, "
                       "hours, total, daily_total, sent, converted) "
                       "SELECT printf('backlog-%06d', s.i), s.person, t.work_order_id, t.operation_number, "
                       "t.operation_id, t.classification_id, t.work_centre_id, "
                       "strftime('%Y-%m-%dT%H:%M:%fZ', s.ms / 1000.0, 'unixepoch'), s.ms, "
                       "strftime('%Y-%m-%dT%H:%M:%fZ', (s.ms + 30600000) / 1000.0, 'unixepoch'), "
                       "8.5, 0, 0, 0, 0 FROM s, t")
                       .arg(count));
        m_seeded = ok ? count : -1;
        return ok;
    }
    bool resetTotals()
    {
        return run(
            QStringLiteral("UPDATE temp_times SET total = 0, daily_total = 0, sent = 0 WHERE converted = 0"));
    }

    // Leaves Processing Times and comes back through the menu, as a user opening it.
    WorkOrderTempTimeScreen *screen() { return m_session.page<WorkOrderTempTimeScreen>(); }
    bool leave() { return m_session.openMenu(QStringLiteral("/raw-times")); }

private:
    BacklogSession()
    {
        m_ready = m_session.start() && m_session.signIn();
        if (!m_ready)
            return;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-backlog"));
        db.setDatabaseName(m_session.standin().databasePath());
        m_ready = db.open() && run(QStringLiteral("PRAGMA busy_timeout = 10000"));
        StandinClient client(origin());
        const StandinClient::Json signedIn = client.signIn(QStringLiteral("admin"), StandinProcess::password());
        m_ready = m_ready && signedIn.contains("token");
        if (m_ready)
            m_token = QByteArray::fromStdString(signedIn["token"].get<std::string>());
    }

    bool run(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("bench-backlog")));
        if (query.exec(sql))
            return true;
        qWarning("bench: %s", qPrintable(query.lastError().text()));
        return false;
    }

    E2eSession m_session;
    QByteArray m_token;
    int m_seeded = -1;
    bool m_ready = false;
};

// The longest stretch the UI thread went without turning its event loop while it ran.
class TurnProbe
{
public:
    TurnProbe()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = std::max(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_lastNs = 0;
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        m_longestNs = std::max(m_longestNs, m_clock.nsecsElapsed() - m_lastNs);
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

bool spinUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Bare requests with the client's token: the yardsticks.
class BareClient
{
public:
    BareClient(QUrl origin, QByteArray token) : m_origin(std::move(origin)), m_token(std::move(token)) {}

    QNetworkReply *send(const QByteArray &method, const QString &path, const QByteArray &body)
    {
        QUrl url = m_origin;
        url.setPath(path);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer " + m_token);
        return m_network.sendCustomRequest(request, method, body);
    }

    static QByteArray pageBody(int page, int size)
    {
        return QByteArray::fromStdString(StandinClient::searchRequest(page, size).dump());
    }

    // The pages of the Active list, `inFlight` at a time, each parsed, up to the last one.
    int fetchAll(int inFlight)
    {
        std::deque<QNetworkReply *> window;
        int next = 1;
        int planned = 1;
        int records = 0;
        const auto ask = [&] {
            window.push_back(
                send("POST", QStringLiteral("/api/WorkOrderTempTimes/pagination"), pageBody(next++, 100)));
        };
        ask();
        for (;;) {
            QNetworkReply *reply = window.front();
            window.pop_front();
            spinUntil([reply] { return reply->isFinished(); });
            const nlohmann::json page = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
            reply->deleteLater();
            if (!page.is_object())
                break;
            records += int(page["items"].size());
            if (next == 2)
                planned = std::max(page["totalPages"].get<int>(), (page["totalCount"].get<int>() + 99) / 100);
            if (!page["hasNextPage"].get<bool>())
                break;
            while (int(window.size()) < inFlight && next <= planned)
                ask();
            if (window.empty())
                ask();
        }
        for (QNetworkReply *reply : window) {
            spinUntil([reply] { return reply->isFinished(); });
            reply->deleteLater();
        }
        return records;
    }

    // Each body PUT to its record, `inFlight` at a time.
    void putAll(const QList<std::pair<QString, QByteArray>> &puts, int inFlight)
    {
        std::deque<QNetworkReply *> window;
        for (const auto &[id, body] : puts) {
            window.push_back(send("PUT", QStringLiteral("/api/WorkOrderTempTimes/") + id, body));
            while (int(window.size()) >= inFlight) {
                QNetworkReply *reply = window.front();
                window.pop_front();
                spinUntil([reply] { return reply->isFinished(); });
                reply->readAll();
                reply->deleteLater();
            }
        }
        for (QNetworkReply *reply : window) {
            spinUntil([reply] { return reply->isFinished(); });
            reply->deleteLater();
        }
    }

private:
    QUrl m_origin;
    QByteArray m_token;
    QNetworkAccessManager m_network;
};

constexpr int clientInFlight = 6;

QByteArray putBody(double totals, const QString &classificationId)
{
    return QByteArray::fromStdString(nlohmann::ordered_json{
        {"workOrderNumber", "12345"},
        {"startDate", "2026-11-02T07:00:00.000"},
        {"endDate", "2026-11-02T15:30:00.000"},
        {"classificationId", classificationId.toStdString()},
        {"hours", 8.5},
        {"total", totals},
        {"dailyTotal", totals},
        {"sent", false}}.dump());
}

BacklogSession *readySession(benchmark::State &state, int count)
{
    BacklogSession &backlog = BacklogSession::instance();
    if (!backlog.ready()) {
        state.SkipWithError("the stand-in or the sign-in failed");
        return nullptr;
    }
    if (!backlog.seed(count)) {
        state.SkipWithError("seeding failed");
        return nullptr;
    }
    return &backlog;
}

// Opens the page and waits until the first rows of the whole list are painted.
bool openActive(BacklogSession &backlog, int count)
{
    if (!backlog.session().openMenu(QStringLiteral("/processing-time")))
        return false;
    const bool shown = spinUntil([&] {
        WorkOrderTempTimeScreen *screen = backlog.screen();
        return screen && !screen->activeList()->isLoading() && screen->activeList()->paging().totalItems == count
               && !screen->activeList()->flatItems().isEmpty();
    });
    if (shown)
        backlog.screen()->repaint();
    else if (backlog.screen())
        qWarning("bench: the list shows %d of %d records (loading: %d, cards: %d)",
                 backlog.screen()->activeList()->paging().totalItems, count,
                 int(backlog.screen()->activeList()->isLoading()),
                 int(backlog.screen()->findChildren<TTableRowCard *>().size()));
    return shown;
}

void BM_OpenActive(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogSession *backlog = readySession(state, count);
    if (!backlog)
        return;
    double longest = 0;
    for (auto _ : state) {
        if (!backlog->leave()) {
            state.SkipWithError("cannot leave the page");
            return;
        }
        TurnProbe probe;
        QElapsedTimer clock;
        probe.start();
        clock.start();
        const bool shown = openActive(*backlog, count);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        probe.stop();
        longest = std::max(longest, probe.longestMs());
        if (!shown) {
            state.SkipWithError("the list did not show");
            return;
        }
    }
    state.counters["ui_max_turn_ms"] = longest;
}
BENCHMARK(BM_OpenActive)->Arg(500)->Arg(20000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareConcurrentFetch(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogSession *backlog = readySession(state, count);
    if (!backlog)
        return;
    BareClient bare(backlog->origin(), backlog->token());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int records = bare.fetchAll(clientInFlight);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (records != count) {
            state.SkipWithError("the bare fetch read another count");
            return;
        }
    }
}
BENCHMARK(BM_BareConcurrentFetch)->Arg(20000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareOnePage(benchmark::State &state)
{
    BacklogSession *backlog = readySession(state, 500);
    if (!backlog)
        return;
    BareClient bare(backlog->origin(), backlog->token());
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = bare.send("POST", QStringLiteral("/api/WorkOrderTempTimes/pagination"),
                                         BareClient::pageBody(1, 100));
        spinUntil([reply] { return reply->isFinished(); });
        const nlohmann::json page = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        reply->deleteLater();
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_BareOnePage)->UseManualTime()->Unit(benchmark::kMillisecond);

// A Send tick from the click until its toast, the row ticked and the list settled.
void BM_Tick(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogSession *backlog = readySession(state, count);
    if (!backlog)
        return;
    if (!backlog->leave() || !openActive(*backlog, count)) {
        state.SkipWithError("the list did not show");
        return;
    }
    double longest = 0;
    bool sent = false;
    for (auto _ : state) {
        WorkOrderTempTimeScreen *screen = backlog->screen();
        TTableRowCard *card = nullptr;
        for (TTableRowCard *candidate : screen->findChildren<TTableRowCard *>()) {
            if (candidate->isVisible() && candidate->index() == 0)
                card = candidate;
        }
        TCheckbox *box = card ? card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox")) : nullptr;
        if (!box) {
            state.SkipWithError("no Send tick on the first row");
            return;
        }
        const QString id = screen->activeList()->flatItems().value(0).tempTimeId;
        const qsizetype toasts = backlog->session().toasts().size();
        TurnProbe probe;
        QElapsedTimer clock;
        probe.start();
        clock.start();
        if (!backlog->session().click(box, "the Send tick")) {
            state.SkipWithError("the tick was not clicked");
            return;
        }
        sent = !sent;
        const bool settled = spinUntil([&] {
            WorkOrderTempTimeScreen *now = backlog->screen();
            if (backlog->session().toasts().size() <= toasts || now->activeList()->isLoading())
                return false;
            const auto rows = now->activeList()->flatItems();
            return !rows.isEmpty() && rows.first().tempTimeId == id && rows.first().sent == sent;
        });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        probe.stop();
        longest = std::max(longest, probe.longestMs());
        if (!settled) {
            state.SkipWithError("the tick did not settle");
            return;
        }
    }
    state.counters["ui_max_turn_ms"] = longest;
}
BENCHMARK(BM_Tick)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BarePut(benchmark::State &state)
{
    BacklogSession *backlog = readySession(state, 20000);
    if (!backlog)
        return;
    BareClient bare(backlog->origin(), backlog->token());
    bool sent = false;
    for (auto _ : state) {
        sent = !sent;
        QByteArray body = putBody(0, backlog->classificationId());
        body.replace("\"sent\":false", sent ? "\"sent\":true" : "\"sent\":false");
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = bare.send("PUT", QStringLiteral("/api/WorkOrderTempTimes/backlog-000000"), body);
        spinUntil([reply] { return reply->isFinished(); });
        reply->readAll();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        reply->deleteLater();
    }
}
BENCHMARK(BM_BarePut)->UseManualTime()->Unit(benchmark::kMillisecond);

// Update Totals over 1,000 records, each its own person-day, so every one is saved.
void BM_UpdateTotals(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogSession *backlog = readySession(state, count);
    if (!backlog)
        return;
    if (!backlog->leave() || !openActive(*backlog, count)) {
        state.SkipWithError("the list did not show");
        return;
    }
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        backlog->resetTotals();
        state.ResumeTiming();
        TButton *update = backlog->session().button(QStringLiteral("Update Totals"));
        const qsizetype toasts = backlog->session().toasts().size();
        TurnProbe probe;
        QElapsedTimer clock;
        probe.start();
        clock.start();
        if (!update || !backlog->session().click(update, "Update Totals")) {
            state.SkipWithError("Update Totals was not clicked");
            return;
        }
        const bool done = spinUntil([&] {
            const auto &all = backlog->session().toasts();
            for (qsizetype i = toasts; i < all.size(); ++i)
                if (all.at(i).title == QStringLiteral("Totals updated"))
                    return !backlog->screen()->activeList()->isLoading();
            return false;
        });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        probe.stop();
        longest = std::max(longest, probe.longestMs());
        if (!done) {
            state.SkipWithError("Update Totals did not end");
            return;
        }
    }
    state.counters["ui_max_turn_ms"] = longest;
}
BENCHMARK(BM_UpdateTotals)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BarePuts(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogSession *backlog = readySession(state, count);
    if (!backlog)
        return;
    BareClient bare(backlog->origin(), backlog->token());
    QList<std::pair<QString, QByteArray>> puts;
    for (int i = 0; i < count; ++i)
        puts.append({QStringLiteral("backlog-%1").arg(i, 6, 10, QLatin1Char('0')),
                     putBody(8.5, backlog->classificationId())});
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        bare.putAll(puts, clientInFlight);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_BarePuts)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- The stand-in's pages ---

constexpr int standinListRows = 20000;
constexpr int standinPageSize = 100;

// A stand-in whose active processing-times list holds exactly standinListRows rows, spread
// over the demo's trades persons and work orders a minute apart; made once for every bench
// of this section.
struct StandinWithLongList
{
    StandinProcess server;
    std::unique_ptr<StandinClient> client;
    QString error;

    StandinWithLongList()
    {
        if (qEnvironmentVariableIsEmpty("TALLYVANE_STANDIN_SERVER"))
            qputenv("TALLYVANE_STANDIN_SERVER", TALLYVANE_STANDIN_SERVER_PATH);
        // Started once to create and seed its file, then filled while stopped.
        if (!server.start()) {
            error = QStringLiteral("the stand-in did not start");
            return;
        }
        server.stop();
        if (!fill()) {
            error = QStringLiteral("cannot fill the list");
            return;
        }
        if (!server.start()) {
            error = QStringLiteral("the stand-in did not start again");
            return;
        }
        client = std::make_unique<StandinClient>(server.origin());
        if (!client->signIn(QStringLiteral("admin"), StandinProcess::password()).contains("token"))
            error = QStringLiteral("cannot sign in");
    }

    bool fill()
    {
        const QString name = QUuid::createUuid().toString();
        bool filled = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(server.databasePath());
            if (db.open()) {
                QSqlQuery query(db);
                QList<QStringList> persons;
                query.exec(QStringLiteral("SELECT id, work_centre_id, classification_id FROM trades_persons"));
                while (query.next())
                    persons.append(
                        {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
                QStringList orders;
                query.exec(QStringLiteral("SELECT id FROM work_orders"));
                while (query.next())
                    orders.append(query.value(0).toString());
                if (!persons.isEmpty() && !orders.isEmpty()) {
                    db.transaction();
                    query.exec(QStringLiteral("DELETE FROM temp_times"));
                    query.prepare(QStringLiteral(
                        "INSERT INTO temp_times (id, trades_person_id, work_order_id, operation_number, "
                        "classification_id, work_centre_id, start_time, start_ms, end_time, hours) "
                        "VALUES (?, ?, ?, '10', ?, ?, ?, ?, ?, 1)"));
                    const QDateTime first(QDate(2026, 11, 2), QTime(6, 0), Qt::UTC);
                    filled = true;
                    for (int i = 0; i < standinListRows && filled; ++i) {
                        const QStringList &person = persons.at(i % persons.size());
                        const QDateTime start = first.addSecs(60LL * i);
                        query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
                        query.addBindValue(person.at(0));
                        query.addBindValue(orders.at(i % orders.size()));
                        query.addBindValue(person.at(2));
                        query.addBindValue(person.at(1));
                        query.addBindValue(start.toString(Qt::ISODateWithMs));
                        query.addBindValue(start.toMSecsSinceEpoch());
                        query.addBindValue(start.addSecs(3600).toString(Qt::ISODateWithMs));
                        filled = query.exec();
                    }
                    filled = filled && db.commit();
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        return filled;
    }
};

StandinWithLongList &standinWithLongList()
{
    static StandinWithLongList standin;
    return standin;
}

// One page of the active processing-times list asked of the stand-in process, as the client
// asks it; the page number is the argument.
void BM_StandinPage(benchmark::State &state)
{
    StandinWithLongList &standin = standinWithLongList();
    if (!standin.error.isEmpty()) {
        state.SkipWithError(qPrintable(standin.error));
        return;
    }
    const int pageNumber = int(state.range(0));
    const StandinClient::Json body = StandinClient::searchRequest(pageNumber, standinPageSize);
    // The first answer also shows the list is what it should be.
    const StandinClient::Reply first = standin.client->post(QStringLiteral("/api/WorkOrderTempTimes/pagination"),
                                                            body);
    if (first.status != 200 || first.json()["totalCount"] != standinListRows
        || first.json()["items"].size() != size_t(standinPageSize)) {
        state.SkipWithError("the list is not as filled");
        return;
    }
    for (auto _ : state) {
        const StandinClient::Reply reply = standin.client->post(
            QStringLiteral("/api/WorkOrderTempTimes/pagination"), body);
        if (reply.status != 200) {
            state.SkipWithError("a page failed");
            return;
        }
        benchmark::DoNotOptimize(reply.body.size());
    }
}
BENCHMARK(BM_StandinPage)->Arg(200)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
#ifdef TALLYVANE_STANDIN_SERVER_PATH
    if (qEnvironmentVariableIsEmpty("TALLYVANE_STANDIN_SERVER"))
        qputenv("TALLYVANE_STANDIN_SERVER", TALLYVANE_STANDIN_SERVER_PATH);
#endif
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
