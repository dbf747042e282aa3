// A month of unsent work as a user meets it: each pair measures what the user waits for beside
// the same requests or file made bare, in one run against the stand-in on loopback.
#include "bare_save_file.h"
#include "core/utils/preference_store.h"
#include "e2e/support/e2e_session.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "paged_fetch.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qt_benchmark_main.h"
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"
#include "tallyvane_app/features/work_order_temp_times/temp_time_stack.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <cstdio>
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
    const BareSaveFile bare(made.readAll());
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

// The real program against its stand-in, one session for the whole run, and the bare
// yardsticks asking the same stand-in with the same token. The stand-in keeps the keys
// of each list while it runs and never sees rows written into its file behind its back:
// the rows are written while it is stopped, and it comes back on its port with the same
// signing key, so the signed-in client goes on as before.
class BacklogSession
{
public:
    // The work centre of 17 in 40 records of a spread list, with its choice's text.
    static constexpr const char *spreadCentre = "MCH";
    static QString spreadCentreChoice() { return QStringLiteral("MCH - CNC lathes and mills"); }

    static BacklogSession &instance()
    {
        static std::unique_ptr<BacklogSession> session;
        if (!session) {
            session.reset(new BacklogSession);
            // The window goes before the application does.
            qAddPostRoutine([] { session.reset(); });
        }
        return *session;
    }

    bool ready() const { return m_ready; }
    E2eSession &session() { return m_session; }
    QUrl origin() { return m_session.standin().origin(); }
    const QByteArray &token() const { return m_token; }

    // The active list holds exactly `count` records: persons over thirty days, 8.5 hours
    // each (none marked by itself), every total at 0, so each person-day has a total to
    // save. Written again when `fresh` or when anything may have changed them.
    // With `spread`, 17 in 40 records are of the work centre `spreadCentre` and the others
    // of the two other centres in turn; else all are of one.
    bool seed(int count, bool fresh = false, bool spread = false)
    {
        if (!fresh && m_seeded == count && m_spread == spread)
            return true;
        m_seeded = -1;
        m_spread = spread;
        const QString connection = QStringLiteral("bench-backlog");
        m_session.standin().stop();
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(m_session.standin().databasePath());
            ok = db.open() && run(db, QStringLiteral("DELETE FROM temp_times WHERE converted = 0"))
                 && run(db, seedStatement(count, spread));
        }
        QSqlDatabase::removeDatabase(connection);
        ok = ok && m_session.standin().restart();
        // The first page after a start walks the list's keys: not what a bench measures.
        ok = ok && firstPage().is_object();
        m_seeded = ok ? count : -1;
        return ok;
    }
    // The next seed writes the rows again.
    void touched() { m_seeded = -1; }

    // Page 1 of the Active list as the client asks for it, parsed (null when it failed).
    nlohmann::json firstPage();

    // Leaves Processing Times and comes back through the menu, as a user opening it.
    WorkOrderTempTimeScreen *screen() { return m_session.page<WorkOrderTempTimeScreen>(); }
    bool leave() { return m_session.openMenu(QStringLiteral("/raw-times")); }

private:
    BacklogSession()
    {
        m_ready = m_session.start() && m_session.signIn();
        if (!m_ready)
            return;
        StandinClient client(origin());
        const StandinClient::Json signedIn = client.signIn(QStringLiteral("admin"), StandinProcess::password());
        m_ready = signedIn.contains("token");
        if (m_ready)
            m_token = QByteArray::fromStdString(signedIn["token"].get<std::string>());
    }

    static QString seedStatement(int count, bool spread)
    {
        const QString centre = spread ? QStringLiteral("CASE WHEN s.i % 40 < 17 THEN (SELECT id FROM work_centres "
                                                       "WHERE code = '%1') WHEN s.i % 2 = 0 THEN (SELECT id FROM "
                                                       "work_centres WHERE code = 'FAB') ELSE (SELECT id FROM "
                                                       "work_centres WHERE code = 'ASM') END")
                                            .arg(QLatin1String(spreadCentre))
                                      : QStringLiteral("t.work_centre_id");
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1), "
                              "p AS (SELECT id, ROW_NUMBER() OVER (ORDER BY id) - 1 AS k FROM trades_persons), "
                              "pc AS (SELECT COUNT(*) AS c FROM trades_persons), "
                              "t AS (SELECT * FROM temp_times LIMIT 1), "
                              "s AS (SELECT n.i, p.id AS person, 1793599200000 + ((n.i / pc.c) % 30) * 86400000 "
                              "      + (n.i / (pc.c * 30)) * 1800000 AS ms FROM n, pc JOIN p ON p.k = n.i % pc.c) "
                              "INSERT INTO temp_times (id, trades_person_id, work_order_id, operation_number, "
                              "operation_id, classification_id, work_centre_id, start_time, start_ms, end_time, "
                              "hours, total, daily_total, sent, converted) "
                              "SELECT printf('backlog-%06d', s.i), s.person, t.work_order_id, t.operation_number, "
                              "t.operation_id, t.classification_id, %2, "
                              "strftime('%Y-%m-%dT%H:%M:%fZ', s.ms / 1000.0, 'unixepoch'), s.ms, "
                              "strftime('%Y-%m-%dT%H:%M:%fZ', (s.ms + 30600000) / 1000.0, 'unixepoch'), "
                              "8.5, 0, 0, 0, 0 FROM s, t")
            .arg(count)
            .arg(centre);
    }

    static bool run(QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery query(db);
        if (query.exec(sql))
            return true;
        qWarning("bench: %s", qPrintable(query.lastError().text()));
        return false;
    }

    E2eSession m_session;
    QByteArray m_token;
    int m_seeded = -1;
    bool m_spread = false;
    bool m_ready = false;
};

// With TALLYVANE_TURN_LOG set, every event the UI thread delivers while a probe runs is
// noted, and the probe prints the deliveries that opened its longest turn (the stretch
// between two ticks of its timer): the first of them is the handler that held the thread,
// the ones after it what that handler sent on its way.
class TurnLog : public QObject
{
public:
    struct Delivery
    {
        qint64 ns;
        const QObject *receiver;
        const char *className;
        int type;
    };
    static TurnLog *instance()
    {
        static TurnLog *log = qEnvironmentVariableIsSet("TALLYVANE_TURN_LOG") ? new TurnLog : nullptr;
        return log;
    }
    void start(const QElapsedTimer &clock, const QObject *probe)
    {
        m_clock = &clock;
        m_probe = probe;
        m_deliveries.clear();
        qApp->installEventFilter(this);
    }
    void stop(const char *what)
    {
        qApp->removeEventFilter(this);
        const auto isTick = [this](const Delivery &d) { return d.receiver == m_probe && d.type == QEvent::Timer; };
        // The probe's start counts as its first tick; its stop as its last.
        qsizetype from = -1;
        qsizetype to = -1;
        qsizetype last = -1;
        qint64 lastNs = 0;
        qint64 gap = -1;
        for (qsizetype i = 0; i <= m_deliveries.size(); ++i) {
            const bool end = i == m_deliveries.size();
            if (!end && !isTick(m_deliveries[i]))
                continue;
            const qint64 ns = end ? m_clock->nsecsElapsed() : m_deliveries[i].ns;
            if (ns - lastNs > gap) {
                gap = ns - lastNs;
                from = last;
                to = i;
            }
            last = i;
            lastNs = ns;
        }
        if (gap < 0)
            return;
        std::fprintf(stderr, "%s: longest turn %.1f ms from %.1f ms, %lld deliveries in it\n", what, gap / 1e6,
                     from < 0 ? 0.0 : m_deliveries[from].ns / 1e6, static_cast<long long>(to - from - 1));
        for (qsizetype i = from + 1; i < std::min(to, from + 9); ++i)
            std::fprintf(stderr, "  %9.2f ms %s event %d\n", m_deliveries[i].ns / 1e6, m_deliveries[i].className,
                         m_deliveries[i].type);
        // Then the deliveries after which the thread went longest without another: the
        // code that ran there (in that handler, or in the one it returned to).
        QList<qsizetype> held;
        for (qsizetype i = from + 1; i + 1 < to; ++i)
            held.append(i);
        const auto after = [this](qsizetype i) { return m_deliveries[i + 1].ns - m_deliveries[i].ns; };
        std::sort(held.begin(), held.end(), [&](qsizetype a, qsizetype b) { return after(a) > after(b); });
        held.resize(std::min<qsizetype>(held.size(), 8));
        std::sort(held.begin(), held.end());
        for (const qsizetype i : std::as_const(held))
            std::fprintf(stderr, "  %9.2f ms %s event %d, then %.1f ms until the next\n", m_deliveries[i].ns / 1e6,
                         m_deliveries[i].className, m_deliveries[i].type, after(i) / 1e6);
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (m_clock && m_deliveries.size() < 2'000'000)
            m_deliveries.append(
                {m_clock->nsecsElapsed(), receiver, receiver->metaObject()->className(), int(event->type())});
        return false;
    }

private:
    const QElapsedTimer *m_clock = nullptr;
    const QObject *m_probe = nullptr;
    QList<Delivery> m_deliveries;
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
        if (TurnLog::instance())
            TurnLog::instance()->start(m_clock, &m_timer);
    }
    void stop(const char *what = "")
    {
        m_timer.stop();
        m_longestNs = std::max(m_longestNs, m_clock.nsecsElapsed() - m_lastNs);
        if (TurnLog::instance())
            TurnLog::instance()->stop(what);
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

// Turns the event loop until `done` holds, sleeping while nothing happens: a busy loop
// would take a core from the stand-in and the client's workers, and a sleep of its own
// (as QTest::qWaitFor's) would hold back the replies it waits for.
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    // Every change waited for comes with an event; this one only lets the time-out be seen.
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

const QString activePath = QStringLiteral("/api/WorkOrderTempTimes/pagination");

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

    // The answer of one request, parsed; null when it failed.
    nlohmann::json call(const QByteArray &method, const QString &path, const QByteArray &body)
    {
        QNetworkReply *reply = send(method, path, body);
        spinUntil([reply] { return reply->isFinished(); });
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        nlohmann::json answer = nlohmann::json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        return status == 200 && !answer.is_discarded() ? answer : nlohmann::json();
    }

    // The body of a page as the client writes it, under a work centre when there is one.
    static QByteArray pageBody(int page, int size, const char *workCentre = nullptr)
    {
        nlohmann::json body = StandinClient::searchRequest(page, size);
        if (workCentre)
            body["workCentreCode"] = workCentre;
        return QByteArray::fromStdString(body.dump());
    }

    nlohmann::json page(int number, int size = 100) { return call("POST", activePath, pageBody(number, size)); }

    // The pages of a list (the Active list when no path is given), `inFlight` at a time,
    // each parsed, up to the last one. `first`, when given, is its first page already asked.
    int fetchAll(int inFlight, const QString &path = activePath, const char *workCentre = nullptr,
                 QNetworkReply *first = nullptr)
    {
        std::deque<QNetworkReply *> window;
        int next = 1;
        int planned = 1;
        int records = 0;
        const auto ask = [&] { window.push_back(send("POST", path, pageBody(next++, 100, workCentre))); };
        if (first) {
            window.push_back(first);
            ++next;
        } else {
            ask();
        }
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

    // Each body PUT to its record, `inFlight` at a time; the number answered 200.
    int putAll(const QList<std::pair<QString, QByteArray>> &puts, int inFlight)
    {
        std::deque<QNetworkReply *> window;
        int saved = 0;
        const auto settle = [&saved](QNetworkReply *reply) {
            spinUntil([reply] { return reply->isFinished(); });
            reply->readAll();
            saved += reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
            reply->deleteLater();
        };
        for (const auto &[id, body] : puts) {
            window.push_back(send("PUT", QStringLiteral("/api/WorkOrderTempTimes/") + id, body));
            while (int(window.size()) >= inFlight) {
                settle(window.front());
                window.pop_front();
            }
        }
        for (QNetworkReply *reply : window)
            settle(reply);
        return saved;
    }

private:
    QUrl m_origin;
    QByteArray m_token;
    QNetworkAccessManager m_network;
};

nlohmann::json BacklogSession::firstPage()
{
    BareClient bare(origin(), m_token);
    return bare.page(1);
}

constexpr int clientInFlight = 6;

// The body the client PUTs for a record of the list as the service answered it: its own
// fields, the times as local date-times, with these totals and this mark.
QByteArray putBody(const nlohmann::json &item, double totals, bool sent)
{
    const auto local = [](const nlohmann::json &utc) {
        return QDateTime::fromString(QString::fromStdString(utc.get<std::string>()), Qt::ISODateWithMs)
            .toLocalTime()
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
            .toStdString();
    };
    return QByteArray::fromStdString(nlohmann::ordered_json{
        {"workOrderNumber", item["workOrderNumber"]},
        {"startDate", local(item["startTime"])},
        {"endDate", local(item["endTime"])},
        {"classificationId", item["classificationId"]},
        {"hours", item["hours"]},
        {"total", totals},
        {"dailyTotal", totals},
        {"sent", sent}}.dump());
}

// What every bench of a long list starts from: the session holding `count` active
// records (written afresh with `fresh`), and a bare client beside it. False (the bench
// skipped with the reason) when it cannot be had.
class BacklogBench
{
public:
    BacklogBench(benchmark::State &state, int count, bool fresh = false, bool spread = false)
        : m_state(state), m_backlog(BacklogSession::instance()), m_count(count)
    {
        if (!m_backlog.ready())
            skip("the stand-in or the sign-in failed");
        else if (!m_backlog.seed(count, fresh, spread))
            skip("seeding failed");
        else
            m_bare = std::make_unique<BareClient>(m_backlog.origin(), m_backlog.token());
    }
    explicit operator bool() const { return m_bare != nullptr; }

    BacklogSession &backlog() { return m_backlog; }
    E2eSession &session() { return m_backlog.session(); }
    WorkOrderTempTimeScreen *screen() { return m_backlog.screen(); }
    BareClient &bare() { return *m_bare; }
    int count() const { return m_count; }

    // The menu entry of Processing Times, in view; null when there is none.
    QWidget *menuEntry()
    {
        TLayout *shell = session().layout();
        if (!shell || !shell->sidebar())
            return nullptr;
        for (TSidebarItemWidget *row : shell->sidebar()->itemsList()->rows()) {
            if (row->item().route && *row->item().route == QStringLiteral("/processing-time"))
                return session().reach(row->mainRow(), "the menu entry") ? row->mainRow() : nullptr;
        }
        return nullptr;
    }
    // Whether the page shows the first rows of the whole list, or of the `count` records
    // of `workCentre`; painted once it does.
    bool shown(int count = -1, const char *workCentre = nullptr)
    {
        WorkOrderTempTimeScreen *page = screen();
        if (!page || page->activeList()->isLoading()
            || page->activeList()->paging().totalItems != (count < 0 ? m_count : count))
            return false;
        const auto rows = page->activeList()->flatItems();
        if (rows.isEmpty() || (workCentre && rows.first().workCentre->workCentreCode != QLatin1String(workCentre)))
            return false;
        page->repaint();
        return true;
    }
    // Opens the page and waits until the first rows of the whole list are painted.
    bool open()
    {
        QWidget *entry = menuEntry();
        if (!entry)
            return false;
        QTest::mouseClick(entry, Qt::LeftButton);
        if (spinUntil([this] { return shown(); }))
            return true;
        if (screen())
            qWarning("bench: the list shows %d of %d records (loading: %d)",
                     screen()->activeList()->paging().totalItems, m_count,
                     int(screen()->activeList()->isLoading()));
        return false;
    }
    // Leaves the page and opens it again, untimed.
    bool reopen()
    {
        if (m_backlog.leave() && open())
            return true;
        skip("the list did not show");
        return false;
    }

    // One timed step: `act` starts it, the clock stops when `done` holds; the longest UI
    // turn meanwhile is kept for the counter. False (skipped) when it did not end. The
    // iteration's time is the step's, or with `sum` the step's is added to it (the caller
    // sets the iteration's time).
    bool time(const char *what, const std::function<bool()> &act, const std::function<bool()> &done,
              double *sum = nullptr)
    {
        TurnProbe probe;
        QElapsedTimer clock;
        probe.start();
        clock.start();
        const bool ended = act() && spinUntil(done);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (sum)
            *sum += seconds;
        else
            m_state.SetIterationTime(seconds);
        probe.stop(what);
        m_longestTurnMs = std::max(m_longestTurnMs, probe.longestMs());
        m_turnMeasured = true;
        if (!ended)
            skip(what);
        return ended;
    }

    void skip(const char *why)
    {
        m_state.SkipWithError(why);
        m_bare.reset();
    }

    ~BacklogBench()
    {
        if (m_turnMeasured)
            m_state.counters["ui_max_turn_ms"] = m_longestTurnMs;
    }

private:
    benchmark::State &m_state;
    BacklogSession &m_backlog;
    int m_count;
    std::unique_ptr<BareClient> m_bare;
    double m_longestTurnMs = 0;
    bool m_turnMeasured = false;
};

// From the menu click until the first rows of the whole list are painted.
void BM_OpenActive(benchmark::State &state)
{
    BacklogBench bench(state, int(state.range(0)));
    if (!bench)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QWidget *entry = bench.backlog().leave() ? bench.menuEntry() : nullptr;
        state.ResumeTiming();
        if (!entry) {
            bench.skip("cannot leave the page");
            return;
        }
        const bool shown = bench.time(
            "the list did not show",
            [&] {
                QTest::mouseClick(entry, Qt::LeftButton);
                return true;
            },
            [&] { return bench.shown(); });
        if (!shown)
            return;
    }
}
BENCHMARK(BM_OpenActive)->Arg(500)->Arg(20000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareConcurrentFetch(benchmark::State &state)
{
    BacklogBench bench(state, int(state.range(0)));
    if (!bench)
        return;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int records = bench.bare().fetchAll(clientInFlight);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (records != bench.count()) {
            bench.skip("the bare fetch read another count");
            return;
        }
    }
}
BENCHMARK(BM_BareConcurrentFetch)->Arg(20000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareOnePage(benchmark::State &state)
{
    BacklogBench bench(state, 500);
    if (!bench)
        return;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const nlohmann::json page = bench.bare().page(1);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (page["items"].size() != 100) {
            bench.skip("the page failed");
            return;
        }
    }
}
BENCHMARK(BM_BareOnePage)->UseManualTime()->Unit(benchmark::kMillisecond);

// A list of `count` records, 17 in 40 of one work centre: from the click on that centre's
// choice in the filter until the first rows of its records are painted, then from the
// click on the filter's clear icon until the first rows of the whole list are.
void BM_FilterChange(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogBench bench(state, count, false, true);
    if (!bench || !bench.reopen())
        return;
    const int ofCentre = count / 40 * 17 + std::min(count % 40, 17);
    const char *centre = BacklogSession::spreadCentre;
    const QString choice = BacklogSession::spreadCentreChoice();
    E2eSession &session = bench.session();
    for (auto _ : state) {
        ProcessingFilterRow *filters = bench.screen()->filterRow();
        QLineEdit *editor = filters ? filters->workCentreField()->findChild<QLineEdit *>() : nullptr;
        // The popup's rows are cards titled by the choice's text.
        const auto offered = [&choice]() -> TListCard * {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *label = qobject_cast<QLabel *>(widget);
                if (label && label->isVisible() && label->text() == choice)
                    if (auto *card = qobject_cast<TListCard *>(label->parentWidget()))
                        return card;
            }
            return nullptr;
        };
        // Opened and searched untimed: the wait is the user's from the click on the choice.
        if (!editor || !session.reach(editor, "the work-centre filter")
            || !session.clickThrough(editor, "the select")
            || !spinUntil([editor] { return editor->hasFocus(); }, 10000)) {
            bench.skip("the work-centre filter did not open");
            return;
        }
        QTest::keyClicks(editor, QLatin1String(centre));
        if (!spinUntil([&] { return offered() != nullptr; }, 10000)) {
            bench.skip("the work centre was not offered");
            return;
        }
        double seconds = 0;
        if (!bench.time(
                "the work centre's rows did not show",
                [&] {
                    QTest::mouseClick(offered(), Qt::LeftButton);
                    return true;
                },
                [&] { return bench.shown(ofCentre, centre); }, &seconds))
            return;
        const auto clearIcon = [filters]() -> TIcon * {
            for (TIcon *icon : filters->workCentreField()->findChildren<TIcon *>())
                if (icon->isVisible() && icon->config().onTap)
                    return icon;
            return nullptr;
        };
        if (!spinUntil([&] { return clearIcon() != nullptr; }, 10000)) {
            bench.skip("the filter shows no clear icon");
            return;
        }
        if (!bench.time(
                "the whole list did not show again",
                [&] {
                    QTest::mouseClick(clearIcon(), Qt::LeftButton);
                    return true;
                },
                [&] { return bench.shown(); }, &seconds))
            return;
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FilterChange)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pages the filter change asks for, bare: the Active and Sent lists of the work
// centre, then of the whole list, each pair of lists asked together, `clientInFlight`
// pages of the Active list at a time.
void BM_BareFilterFetch(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogBench bench(state, count, false, true);
    if (!bench)
        return;
    const int ofCentre = count / 40 * 17 + std::min(count % 40, 17);
    const QString sentPath = activePath + QStringLiteral("/converted-temp-times");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        int records[2] = {};
        int step = 0;
        for (const char *centre : {BacklogSession::spreadCentre, static_cast<const char *>(nullptr)}) {
            QNetworkReply *sentFirst = bench.bare().send("POST", sentPath, BareClient::pageBody(1, 100, centre));
            records[step++] = bench.bare().fetchAll(clientInFlight, activePath, centre);
            bench.bare().fetchAll(clientInFlight, sentPath, centre, sentFirst);
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (records[0] != ofCentre || records[1] != count) {
            bench.skip("the bare fetch read other counts");
            return;
        }
    }
}
BENCHMARK(BM_BareFilterFetch)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A Send tick on the first row from the click until its toast, the row shown with its
// new mark and the list settled.
// Ticks one after another as fast as each settles (`pauseMs` 0), or a person's pace going
// down the list, a tick every `pauseMs` (untimed): the burst piles up a toast per tick for
// their three seconds, the paced ticks see the few a user sees.
void tickOnce(benchmark::State &state, int pauseMs)
{
    BacklogBench bench(state, int(state.range(0)));
    if (!bench || !bench.reopen())
        return;
    // The marks change: the next bench of this list starts from fresh rows.
    bench.backlog().touched();
    for (auto _ : state) {
        if (pauseMs > 0) {
            // Paused, so the CPU figure is the tick's alone, as the wall figure is.
            state.PauseTiming();
            QElapsedTimer pause;
            pause.start();
            spinUntil([&] { return pause.elapsed() >= pauseMs; }, pauseMs + 1000);
            state.ResumeTiming();
        }
        WorkOrderTempTimeScreen *screen = bench.screen();
        TCheckbox *box = nullptr;
        // The rows are built a turn after the list they show, as wide rows or as cards
        // (the page is narrower than the table's breakpoint beside the sidebar at 1280).
        spinUntil(
            [&] {
                for (TCheckbox *candidate : screen->findChildren<TCheckbox *>(QStringLiteral("sendCheckbox"))) {
                    if (candidate->isVisible() && E2eSession::cardIndexOf(candidate) == 0)
                        box = candidate;
                }
                return box != nullptr;
            },
            10000);
        if (!box) {
            bench.skip("no Send tick on the first row");
            return;
        }
        const auto first = screen->activeList()->flatItems().value(0);
        const QString id = first.tempTimeId;
        const bool sent = !first.sent;
        const qsizetype toasts = bench.session().toasts().size();
        const bool settled = bench.time(
            "the tick did not settle", [&] { return bench.session().click(box, "the Send tick"); },
            [&] {
                WorkOrderTempTimeScreen *now = bench.screen();
                if (bench.session().toasts().size() <= toasts || now->activeList()->isLoading())
                    return false;
                const auto rows = now->activeList()->flatItems();
                return !rows.isEmpty() && rows.first().tempTimeId == id && rows.first().sent == sent;
            });
        if (!settled)
            return;
    }
}

void BM_Tick(benchmark::State &state)
{
    tickOnce(state, 0);
}
BENCHMARK(BM_Tick)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PacedTick(benchmark::State &state)
{
    tickOnce(state, 1000);
}
BENCHMARK(BM_PacedTick)->Arg(20000)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tick's one PUT: the first record with its mark turned.
void BM_BarePut(benchmark::State &state)
{
    BacklogBench bench(state, 20000);
    if (!bench)
        return;
    bench.backlog().touched();
    const nlohmann::json first = bench.bare().page(1)["items"][0];
    const QString path = QStringLiteral("/api/WorkOrderTempTimes/") + QString::fromStdString(first["tempTimeId"]);
    const QByteArray bodies[2] = {putBody(first, 0, true), putBody(first, 0, false)};
    int turn = 0;
    for (auto _ : state) {
        const QByteArray &body = bodies[turn++ % 2];
        QElapsedTimer clock;
        clock.start();
        const nlohmann::json saved = bench.bare().call("PUT", path, body);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!saved.is_object()) {
            bench.skip("the PUT failed");
            return;
        }
    }
}
BENCHMARK(BM_BarePut)->UseManualTime()->Unit(benchmark::kMillisecond);

// Update Totals over 1,000 records, each its own person-day, so every one is saved: from
// the click on a list just opened until its toast and the list settled.
void BM_UpdateTotals(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogBench bench(state, count);
    if (!bench)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Every total back at 0, on the page as the user opens it.
        const bool ready = bench.backlog().seed(count, true) && bench.reopen();
        state.ResumeTiming();
        if (!ready)
            return;
        TButton *update = bench.session().button(QStringLiteral("Update Totals"));
        const qsizetype toasts = bench.session().toasts().size();
        const bool done = bench.time(
            "Update Totals did not end", [&] { return update && bench.session().click(update, "Update Totals"); },
            [&] {
                const auto &all = bench.session().toasts();
                for (qsizetype i = toasts; i < all.size(); ++i)
                    if (all.at(i).title == QStringLiteral("Totals updated"))
                        return !bench.screen()->activeList()->isLoading();
                return false;
            });
        if (!done)
            return;
    }
    bench.backlog().touched();
}
BENCHMARK(BM_UpdateTotals)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same records PUT with their totals, as many in flight as the client has.
void BM_BarePuts(benchmark::State &state)
{
    const int count = int(state.range(0));
    BacklogBench bench(state, count);
    if (!bench)
        return;
    bench.backlog().touched();
    QList<std::pair<QString, QByteArray>> puts;
    for (int page = 1; int(puts.size()) < count; ++page) {
        const nlohmann::json items = bench.bare().page(page)["items"];
        if (items.empty())
            break;
        for (const nlohmann::json &item : items)
            puts.append({QString::fromStdString(item["tempTimeId"]), putBody(item, 8.5, false)});
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const int saved = bench.bare().putAll(puts, clientInFlight);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (saved != count) {
            bench.skip("not every PUT was saved");
            return;
        }
    }
}
BENCHMARK(BM_BarePuts)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// One page of the 20,000-record Active list asked of the stand-in, as the client asks it;
// the page number is the argument.
void BM_StandinPage(benchmark::State &state)
{
    constexpr int listRows = 20000;
    BacklogBench bench(state, listRows);
    if (!bench)
        return;
    const int number = int(state.range(0));
    // The first answer also shows the list is what it should be.
    const nlohmann::json first = bench.bare().page(number);
    if (first["totalCount"] != listRows || first["items"].size() != 100) {
        bench.skip("the list is not as seeded");
        return;
    }
    const QByteArray body = BareClient::pageBody(number, 100);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = bench.bare().send("POST", activePath, body);
        spinUntil([reply] { return reply->isFinished(); });
        const QByteArray bytes = reply->readAll();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
        reply->deleteLater();
        if (!ok) {
            bench.skip("a page failed");
            return;
        }
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_StandinPage)->Arg(200)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
#ifdef TALLYVANE_STANDIN_SERVER_PATH
    if (qEnvironmentVariableIsEmpty("TALLYVANE_STANDIN_SERVER"))
        qputenv("TALLYVANE_STANDIN_SERVER", TALLYVANE_STANDIN_SERVER_PATH);
#endif
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
