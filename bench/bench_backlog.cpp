// A month of unsent work as a user meets it: each pair measures what the user waits for beside
// the same requests or file made bare, in one run against the stand-in on loopback.
#include "qt_benchmark_main.h"
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// --- Sending a large batch ---

// --- Opening, ticking and the totals of a large list ---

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
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
