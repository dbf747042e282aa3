// The stand-in under steady load: keep-alive clients asking for list pages back to back, as many
// screens of the client would. Reports requests per second, the median and 99th-percentile
// latency and every request that failed. TALLYVANE_LOAD_SECONDS shortens the run (30 s),
// TALLYVANE_LOAD_CLIENTS changes the number of clients (50), TALLYVANE_STANDIN_SERVER the server.
// BM_BystanderDuringAttack/<kind> is how long one other client waits while hostile clients
// attack: manual time is its median wait, with the slowest as a counter.
#include "standin_server/hostile_attack.h"
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Stats
{
    // Holds the wait of each whole answer, whatever its status, so its size is also the number of
    // answers.
    std::vector<qint64> latenciesUs;
    // Counts answers other than 200 and connections lost while the load was running.
    qint64 errors = 0;
};

// One keep-alive connection that sends the next request as soon as the last answer is whole.
class LoadClient : public QObject
{
public:
    // The index only shifts where the client enters the cycle of paths, so neighbouring clients
    // ask for different lists at the same moment.
    LoadClient(const QUrl &origin, QByteArray token, int index, Stats &stats)
        : m_origin(origin), m_token(std::move(token)), m_next(index), m_stats(stats)
    {
        connect(&m_socket, &QTcpSocket::connected, this, &LoadClient::sendNext);
        connect(&m_socket, &QTcpSocket::readyRead, this, &LoadClient::takeAnswer);
        // A lost connection costs one error, and the request it carried leaves no latency.
        connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
            if (m_running) {
                ++m_stats.errors;
                reconnect();
            }
        });
    }

    void start()
    {
        m_running = true;
        reconnect();
    }
    // Clearing the flag first keeps a connection that closes during clean-up from being counted as
    // an error and reopened.
    void stop() { m_running = false; }

private:
    // The buffer is emptied so that half an answer from the old connection is not read as the
    // start of the next one.
    void reconnect()
    {
        m_buffer.clear();
        m_socket.abort();
        m_socket.connectToHost(m_origin.host(), quint16(m_origin.port()));
    }

    void sendNext()
    {
        if (!m_running)
            return;
        static const char *const paths[] = {"/api/WorkCentres/pagination", "/api/Products/pagination",
                                            "/api/Users/paginated-list", "/api/WorkOrderTempTimes/pagination"};
        // Runs parallel to paths. Client 3 starts with 100 temp times, then asks for 10 work
        // centres, since 4 % 4 is 0.
        static const int pageSizes[] = {10, 10, 10, 100};
        const int which = m_next++ % 4;
        const QByteArray body = QByteArray::fromStdString(
            StandinClient::searchRequest(1, pageSizes[which]).dump());
        m_socket.write(QByteArray("POST ") + paths[which] + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       + "Content-Type: application/json\r\nAuthorization: Bearer " + m_token
                       + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // The clock starts once the request is queued, so a latency also includes time spent
        // waiting in this process's event loop.
        m_sent.start();
    }

    // An answer may arrive in pieces, so nothing is taken from the buffer until the head and the
    // full body are there; until then the next readyRead continues.
    void takeAnswer()
    {
        m_buffer += m_socket.readAll();
        for (;;) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // Header names are case-insensitive, hence the lower case, which is also why the
            // status line is compared with "http/1.1" below.
            const QByteArray head = m_buffer.left(headEnd).toLower();
            const qsizetype field = head.indexOf("\r\ncontent-length:");
            qint64 length = 0;
            if (field >= 0) {
                // 17 is the length of the searched text: two line-end characters, 14 letters and
                // hyphen, and the colon.
                const qsizetype start = field + 17;
                // The head was cut before its blank line, so a last header has no line end and the
                // value runs to the end of the head.
                const qsizetype end = head.indexOf("\r\n", start);
                length = head.mid(start, end < 0 ? -1 : end - start).trimmed().toLongLong();
            }
            // With the head ending at 120 and a length of 300, the answer is whole at 424 bytes.
            if (m_buffer.size() < headEnd + 4 + length)
                return;
            if (!head.startsWith("http/1.1 200 "))
                ++m_stats.errors;
            // Must be read before sendNext, which restarts the clock.
            m_stats.latenciesUs.push_back(m_sent.nsecsElapsed() / 1000);
            m_buffer.remove(0, headEnd + 4 + length);
            sendNext();
        }
    }

    QUrl m_origin;
    QByteArray m_token;
    int m_next;
    Stats &m_stats;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QElapsedTimer m_sent;
    bool m_running = false;
};

// Unset, unreadable, zero and negative values all give the fallback.
int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

void BM_StandinListPages(benchmark::State &state)
{
    StandinProcess server;
    if (!server.start()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const StandinClient::Json signedIn =
        StandinClient(server.origin()).signIn(QStringLiteral("admin"), StandinProcess::password());
    if (!signedIn.contains("token")) {
        state.SkipWithError("cannot sign in");
        return;
    }
    const QByteArray token = QByteArray::fromStdString(signedIn["token"].get<std::string>());
    const int seconds = envNumber("TALLYVANE_LOAD_SECONDS", 30);
    const int clientCount = envNumber("TALLYVANE_LOAD_CLIENTS", 50);

    for (auto _ : state) {
        Stats stats;
        // Declared after stats, so the clients, which hold a reference to it, are destroyed first.
        std::vector<std::unique_ptr<LoadClient>> clients;
        for (int i = 0; i < clientCount; ++i)
            clients.push_back(std::make_unique<LoadClient>(server.origin(), token, i, stats));
        QElapsedTimer elapsed;
        elapsed.start();
        for (auto &client : clients)
            client->start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        for (auto &client : clients)
            client->stop();
        // Measured rather than taken from the setting, as the loop may quit a little late;
        // connecting is included.
        const double took = double(elapsed.nsecsElapsed()) / 1e9;
        state.SetIterationTime(took);

        std::vector<qint64> &latencies = stats.latenciesUs;
        std::sort(latencies.begin(), latencies.end());
        // Takes the sample at the rank rounded down, in milliseconds: of 1000 samples, 0.99 * 999
        // gives index 989.
        auto percentile = [&latencies](double p) {
            return latencies.empty() ? 0.0 : double(latencies[size_t(p * double(latencies.size() - 1))]) / 1000.0;
        };
        state.counters["req_per_s"] = double(latencies.size()) / took;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["errors"] = double(stats.errors);
        state.counters["clients"] = clientCount;
    }
}
// One iteration is enough because the run sets its own length.
BENCHMARK(BM_StandinListPages)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_BystanderDuringAttack(benchmark::State &state)
{
    const HostileAttack::Kind &kind = HostileAttack::kinds()[size_t(state.range(0))];
    state.SetLabel(kind.name);
    for (auto _ : state) {
        // A fresh server each time: an attack leaves accounts and closed connections behind.
        HostileAttack attack(kind);
        // The order matters: the bystander connects only once the attack is under way, and a
        // failed step stops the later ones.
        if (!attack.prepare() || !attack.launch() || !attack.connectBystander()) {
            state.SkipWithError("the attack could not be set up");
            return;
        }
        std::vector<qint64> waitedUs;
        qint64 failed = 0;
        const QDeadlineTimer window(attack.windowMs());
        // Ends at whichever comes first: the window closing, the attack being answered, or 2000
        // waits.
        while (!window.hasExpired() && !attack.answered() && waitedUs.size() < 2000) {
            QElapsedTimer clock;
            clock.start();
            // A failed answer still leaves its wait in the sample, so long waits that end in
            // failure raise the median.
            failed += attack.ask(15000).startsWith("HTTP/1.1 200 ") ? 0 : 1;
            waitedUs.push_back(clock.nsecsElapsed() / 1000);
        }
        std::sort(waitedUs.begin(), waitedUs.end());
        // Takes the upper middle of an even count: index 2 of 4.
        const double medianMs = waitedUs.empty() ? 0.0 : double(waitedUs[waitedUs.size() / 2]) / 1000.0;
        state.SetIterationTime(medianMs / 1000.0);
        state.counters["median_ms"] = medianMs;
        state.counters["slowest_ms"] = waitedUs.empty() ? 0.0 : double(waitedUs.back()) / 1000.0;
        state.counters["answers"] = double(waitedUs.size());
        state.counters["failed"] = double(failed);
    }
}
BENCHMARK(BM_BystanderDuringAttack)
    ->DenseRange(0, int(HostileAttack::kinds().size()) - 1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A server named by the caller wins over the built-in path.
    if (qEnvironmentVariableIsEmpty("TALLYVANE_STANDIN_SERVER"))
        qputenv("TALLYVANE_STANDIN_SERVER", TALLYVANE_STANDIN_SERVER_PATH);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
