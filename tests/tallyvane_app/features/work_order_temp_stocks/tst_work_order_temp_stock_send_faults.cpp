/*
 * Breaks processing-stock sends at chosen moments and checks what the same or the next send makes
 * of them. The scripted service misbehaves through hooks, above all onBulk, which runs when a mark
 * request arrives. The journal links one send to the next: it keeps the batch and its progress
 * until the marks are through, and restartedController() gives a new controller that has to carry
 * on from those files. Tests then compare the file, the service's active and converted lists, the
 * journal folder and the toasts; an empty folder is taken as the sign of a finished send.
 */
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/processing/presentation/services/send_journal.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "support/toast_recorder.h"
#include "temp_stock_test_env.h"

#include <QDir>
#include <QFile>
#include <QTime>
#include <QtTest>

#include <qcorotimer.h>

using TempStockTest::Json;

namespace {
const QString pagePath = QStringLiteral("/api/WorkOrderTempStocks/pagination");

// `count` stocks the service holds marked to send.
QList<Json> marked(int count)
{
    QList<Json> out;
    // Ids start at s0 and quantities at 1, so marked(3) gives s0, s1 and s2 with quantities 1, 2
    // and 3. The differing quantities keep the lines of the file apart.
    for (int i = 0; i < count; ++i)
        out.append(TempStockTest::stock(QString("s%1").arg(i), {{"sent", true}, {"quantity", i + 1}}));
    return out;
}

// The marker for a missing file differs from anything a send writes, so comparing whole contents
// cannot pass by accident.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

// The processing-stocks send under faults: lost answers to the marks, a restart at
// each step, a second workstation. Each case checks the file, the service and what
// the user is told.
class TestWorkOrderTempStockSendFaults : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<TempStockTest::Environment>();
        // Has a mark take the record from the active list to the converted one, so the tests can
        // see on the service which records were really marked.
        m_env->server().marksMoveRecords = true;
    }
    void cleanup() { m_env.reset(); }

    void lostAnswers_data();
    void lostAnswers();
    void restartAtEachStep_data();
    void restartAtEachStep();
    void recordSentByAnotherWorkstationIsLeftOut();
    void journalHoldsTheDigestOfTheFileWritten();
    void expiredSignInMidSend();
    void largeSendGoesInPieces();
    void damagedJournalBlocksUntilRemoved_data();
    void damagedJournalBlocksUntilRemoved();
    void oldLeftoversGoOnTheNextSend();
    void sendOutlivesItsPageAndController();

private:
    QString filePath() const { return QDir(m_env->exportDir()).filePath("upload_stock.dat"); }
    // The journal's files go when a send is finished, so files still here mean that a send waits
    // to be completed.
    bool journalEmpty() const { return QDir(m_env->journalFolder()).entryList(QDir::Files).isEmpty(); }

    std::unique_ptr<TempStockTest::Environment> m_env;
};

void TestWorkOrderTempStockSendFaults::lostAnswers_data()
{
    QTest::addColumn<QString>("fault"); // "500", "held", "reset" or "400"
    // "acts" says whether the service carried out the mark before its answer was lost, "readBack"
    // whether its list can still be read afterwards. Together they decide if the program can find
    // out what happened.
    QTest::addColumn<bool>("acts");
    QTest::addColumn<bool>("readBack");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("finished");
    const QString complete = "success|Send complete|Marked 3 sent record(s) as processed.";
    // When the service acted and can be read, the send sees that the records are gone and ends as
    // complete despite the lost answer. When it cannot be read, the outcome stays unknown and the
    // batch must wait in the journal.
    for (const char *fault : {"500", "held", "reset"}) {
        QTest::addRow("%s after acting", fault) << fault << true << true << complete << true;
        QTest::addRow("%s after acting, state unreadable", fault)
            << fault << true << false << "error|Outcome unknown|" << false;
    }
    // A 400 is a clear no, so the user hears that the update failed and not that the outcome is
    // unknown.
    QTest::newRow("refused") << "400" << false << true
                             << "error|Update failed|Records were exported, but marking them as sent failed."
                             << false;
    // Without reading the list this cannot be told from a mark that was carried out, so the
    // message is the same as in that case.
    QTest::newRow("500 without acting, state unreadable")
        << "500" << false << false << "error|Outcome unknown|" << false;
}

void TestWorkOrderTempStockSendFaults::lostAnswers()
{
    QFETCH(QString, fault);
    QFETCH(bool, acts);
    QFETCH(bool, readBack);
    QFETCH(QString, told);
    QFETCH(bool, finished);

    auto &server = m_env->server();
    server.active = marked(3);
    // Only the first mark fails; a reset one also each time the network layer sends it
    // again after the dropped connection.
    int faults = fault == "reset" ? 10 : 1;
    // The handler may mark first and then lose the answer, which is the case the sender cannot see
    // from the reply alone.
    server.onBulk = [&](const ReceivedRequest &request) {
        if (faults == 0) {
            server.markSent(request.json());
            return ScriptedResponse::empty(204);
        }
        --faults;
        if (acts)
            server.markSent(request.json());
        // Set from inside the mark request, so the list reads before the file still succeed and
        // just those after it fail.
        if (!readBack)
            server.activeFailure = ScriptedResponse::json(Json{{"message", "Down"}}, 503);
        if (fault == "held")
            return ScriptedResponse{.fault = ScriptedResponse::Fault::neverAnswer};
        if (fault == "reset")
            return ScriptedResponse{.fault = ScriptedResponse::Fault::closeConnection};
        // For the remaining faults the name is itself the status code, 500 or 400.
        return ScriptedResponse::json(Json{{"message", "Lost"}}, fault.toInt());
    };
    auto controller = m_env->restartedController();
    ToastRecorder toasts;
    QCOMPARE(await(controller->saveToUploadFile({})), finished);
    QVERIFY2(toasts.lines().last().startsWith(told), qPrintable(toasts.lines().join("\n")));
    const QByteArray file = readFile(filePath());
    // Three records are joined by two newlines; the last line has none.
    QCOMPARE(file.count('\n'), 2);
    QCOMPARE(journalEmpty(), finished);
    // The records are gone from the active list if the service acted on the lost request or if the
    // send ended well; otherwise they must still be there.
    QCOMPARE(server.active.isEmpty(), acts || finished);
    if (finished)
        return;

    // Reachable again, the file taken by the downstream: a restarted program's Send
    // finishes the marks and writes no file.
    server.activeFailure.reset();
    // A reset case starts with ten faults and may not have used them up, so the rest are dropped
    // before the service counts as reachable.
    faults = 0;
    // With the file removed, a send that wrote it again would give itself away.
    QVERIFY(QFile::remove(filePath()));
    controller = m_env->restartedController();
    toasts.clear();
    QVERIFY(await(controller->saveToUploadFile({})));
    // A single toast: finishing the marks must not announce another export.
    QCOMPARE(toasts.lines().size(), 1);
    QVERIFY2(toasts.lines().first().startsWith("success|Last send finished|"), qPrintable(toasts.lines()[0]));
    QVERIFY(!QFile::exists(filePath()));
    QVERIFY(server.active.isEmpty());
    // Three converted records, no more: those marked before the answer was lost are not entered a
    // second time.
    QCOMPARE(server.converted.size(), 3);
    QVERIFY(journalEmpty());
}

void TestWorkOrderTempStockSendFaults::restartAtEachStep_data()
{
    QTest::addColumn<int>("call"); // the mark request at which the program is killed
    QTest::addColumn<QString>("fileState");
    // Call 1 is the first mark request. The file is in place by then and the service has marked
    // nothing.
    QTest::newRow("file written, nothing marked") << 1 << "committed";
    QTest::newRow("killed before the rename was journalled") << 1 << "being written, whole";
    QTest::newRow("killed while the file was written") << 1 << "being written, short";
    // At call 2 the first piece has been marked, so a restart must go on with the rest and leave
    // that piece alone.
    QTest::newRow("first piece marked") << 2 << "committed";
    QTest::newRow("second piece marked") << 3 << "committed";
}

// Lets one send run to its end while copying the journal and the service's lists at the chosen
// mark request. Those copies are then put back, as if the program had been killed at that moment,
// and a new controller presses Send. The file from the first run serves as the reference for the
// second.
void TestWorkOrderTempStockSendFaults::restartAtEachStep()
{
    QFETCH(int, call);
    QFETCH(QString, fileState);
    auto &server = m_env->server();
    // Two full pieces and ten more records make three mark requests, so each call number in the
    // data is reached.
    const QList<Json> all = marked(2 * WorkOrderTempStockController::sendPieceSize + 10);
    server.active = all;
    QHash<QString, QByteArray> journal;
    QList<Json> active, converted;
    int calls = 0;
    server.onBulk = [&](const ReceivedRequest &request) {
        // Copied before this request is carried out: for call 2 the copy holds the state after
        // exactly one marked piece.
        if (++calls == call) {
            journal.clear();
            for (const QString &name : QDir(m_env->journalFolder()).entryList(QDir::Files))
                journal.insert(name, readFile(m_env->journalFolder() + "/" + name));
            active = server.active;
            converted = server.converted;
        }
        server.markSent(request.json());
        return ScriptedResponse::empty(204);
    };
    QVERIFY(await(m_env->controller().saveToUploadFile({})));
    const QByteArray whole = readFile(filePath());
    // Would be empty if the chosen call had never come, and the rest would then test an ordinary
    // send.
    QVERIFY(!journal.isEmpty());

    // The service goes back to its normal handling of marks; the copying is no longer wanted.
    server.onBulk = {};
    server.active = active;
    server.converted = converted;
    for (auto it = journal.begin(); it != journal.end(); ++it) {
        QByteArray bytes = it.value();
        // Cuts the progress file down to its batch entry, so it no longer says that the file was
        // put in place. The restarted program then has to judge by the file itself.
        if (fileState != "committed" && it.key().endsWith(".progress.json"))
            bytes = QByteArray::fromStdString(Json{{"batch", Json::parse(bytes)["batch"]}}.dump());
        QFile out(m_env->journalFolder() + "/" + it.key());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // A line and its newline take 57 bytes, so the first 100 bytes hold one whole line and 43
    // bytes of the next: a file broken off in the middle of a record.
    if (fileState == "being written, short") {
        QFile out(filePath());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(whole.left(100));
    }
    // The file is made a day old, so that a rewrite shows in its time stamp even when the bytes
    // come out the same.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
    {
        QFile stamp(filePath());
        // Opened for reading and writing because write-only mode would empty the file.
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        QVERIFY(stamp.setFileTime(old, QFileDevice::FileModificationTime));
    }

    ToastRecorder toasts;
    QVERIFY(await(m_env->restartedController()->saveToUploadFile({})));
    QVERIFY(server.active.isEmpty());
    // As many converted records as there were at the start: none lost between the two runs and
    // none entered twice.
    QCOMPARE(server.converted.size(), all.size());
    QCOMPARE(readFile(filePath()), whole);
    QVERIFY(journalEmpty());
    // A short file cannot be used, so the records are written anew and the send reports all of
    // them, also in its last toast. A whole file is recognised and kept, with its old time stamp,
    // and only the marks are finished.
    if (fileState == "being written, short") {
        QCOMPARE(toasts.lines().last(),
                 QString("success|Send complete|Marked %1 sent record(s) as processed.").arg(all.size()));
    } else {
        QCOMPARE(QFileInfo(filePath()).lastModified().toUTC(), old);
        QCOMPARE(toasts.lines().size(), 1);
        QVERIFY2(toasts.lines().first().startsWith("success|Last send finished|"), qPrintable(toasts.lines()[0]));
    }
}

void TestWorkOrderTempStockSendFaults::recordSentByAnotherWorkstationIsLeftOut()
{
    auto &server = m_env->server();
    server.active = marked(3);
    // Three records fit on one page, so each reading of the list is one request. The second is the
    // one made just before the file, and s1 leaves the active list at that moment.
    int pages = 0;
    server.beforePage = [&](const ReceivedRequest &) {
        if (++pages == 2)
            server.markSent(Json{{"tempStockIds", Json::array({"s1"})}});
    };
    ToastRecorder toasts;
    QVERIFY(await(m_env->controller().saveToUploadFile({})));
    QVERIFY(toasts.lines().contains(
        "warning|Already sent|1 record(s) were sent from another workstation meanwhile and are left out."));
    // s0 and s2 remain, which makes two lines and one newline. s1 must be missing from the mark
    // request as well, or it would be claimed by two sends.
    QCOMPARE(readFile(filePath()).count('\n'), 1);
    const QList<ReceivedRequest> marks = server.requestsTo(
        "/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent");
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].body, QByteArray(R"({"tempStockIds":["s0","s2"]})"));
}

// A row without a scan time takes the moment its line is made. The journal must hold
// the digest of the very bytes the file got, even when a second turns while the folder
// is picked: a restart tells a whole file from a short one by that digest.
void TestWorkOrderTempStockSendFaults::journalHoldsTheDigestOfTheFileWritten()
{
    auto &server = m_env->server();
    server.active = {TempStockTest::stock("s1", {{"sent", true}, {"scanTime", nullptr}})};
    // Without a stored folder the send has to ask the picker, which is where this test lets time
    // pass.
    m_env->locator().get<PreferenceStore>()->remove(QStringLiteral("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION"));
    const QString folder = m_env->exportDir();
    DatDownloadLocationService::setDirectoryPicker([folder](QString) -> QCoro::Task<std::optional<QString>> {
        // Waits until the clock shows another second. A line made before the picker and made again
        // after it would then carry different times, and so give different digests. The sleep is
        // awaited, so the event loop keeps running.
        const int second = QTime::currentTime().second();
        while (QTime::currentTime().second() == second)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return folder;
    });
    QByteArray journalled;
    // The digest is read when the mark request arrives: the batch is in the journal by then, and a
    // finished send takes it away again.
    server.onBulk = [&](const ReceivedRequest &request) {
        const QDir journal(m_env->journalFolder());
        for (const QString &name : journal.entryList({"*.batch.json"}, QDir::Files))
            journalled = QByteArray::fromStdString(
                Json::parse(readFile(journal.filePath(name)))["digest"].get<std::string>());
        server.markSent(request.json());
        return ScriptedResponse::empty(204);
    };
    QVERIFY(await(m_env->controller().saveToUploadFile({})));
    QVERIFY(!journalled.isEmpty());
    // The digest is worked out afresh from the bytes on disk, so it can match only if the journal
    // describes the file as written.
    QCOMPARE(journalled, SendJournal::digestOfFile(filePath()));
}

// The sign-in runs out right after the file is written: neither the marks nor the read
// of what happened get through. The user is told the outcome is unknown; signed in
// again, a restarted program's Send finishes the marks and writes no file again.
void TestWorkOrderTempStockSendFaults::expiredSignInMidSend()
{
    auto &server = m_env->server();
    server.active = marked(3);
    const ScriptedResponse expired = ScriptedResponse::json(Json{{"message", "Token expired"}}, 401);
    bool signedIn = true;
    // One failure serves both requests: marks are answered with it here, and the list uses it
    // through activeFailure. signedIn stays false after the first call, so clearing activeFailure
    // later is all it takes to be signed in again.
    server.onBulk = [&](const ReceivedRequest &request) {
        if (signedIn) {
            // The first mark finds the token run out, and so does every request after it.
            signedIn = false;
            server.activeFailure = expired;
        }
        if (!server.activeFailure)
            server.markSent(request.json());
        return server.activeFailure ? *server.activeFailure : ScriptedResponse::empty(204);
    };
    ToastRecorder toasts;
    QVERIFY(!await(m_env->restartedController()->saveToUploadFile({})));
    QVERIFY2(toasts.lines().last().startsWith("error|Outcome unknown|"), qPrintable(toasts.lines().join("\n")));
    const QByteArray file = readFile(filePath());
    QCOMPARE(file.count('\n'), 2);
    // None of the marks got through, so the three records are still active and the journal must
    // keep the batch.
    QCOMPARE(server.active.size(), 3);
    QVERIFY(!journalEmpty());

    server.activeFailure.reset();
    toasts.clear();
    QVERIFY(await(m_env->restartedController()->saveToUploadFile({})));
    QVERIFY2(toasts.lines().last().startsWith("success|Last send finished|"),
             qPrintable(toasts.lines().join("\n")));
    QVERIFY(server.active.isEmpty());
    // The same bytes as before the restart; the second send is to complete the marks, not the
    // file.
    QCOMPARE(readFile(filePath()), file);
    QVERIFY(journalEmpty());
}

void TestWorkOrderTempStockSendFaults::largeSendGoesInPieces()
{
    auto &server = m_env->server();
    // 5000 records also need many pages of the list, so the reading is tried at size along with
    // the marking.
    server.active = marked(5000);
    ToastRecorder toasts;
    QVERIFY(await(m_env->controller().saveToUploadFile({})));
    QCOMPARE(toasts.lines().last(), QString("success|Send complete|Marked 5000 sent record(s) as processed."));
    // 5000 lines joined by newlines have 4999 of them.
    QCOMPARE(readFile(filePath()).count('\n'), 4999);
    QVERIFY(server.active.isEmpty());
    const QList<ReceivedRequest> marks = server.requestsTo(
        "/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent");
    // This holds as long as the piece size divides 5000 evenly. With pieces of 300, for example,
    // the division gives 16 while 17 requests would be sent.
    QCOMPARE(marks.size(), 5000 / WorkOrderTempStockController::sendPieceSize);
    // Keeps the body of each mark request below 64 KiB, however many records the send has.
    for (const ReceivedRequest &request : marks)
        QVERIFY(request.body.size() < 64 * 1024);
}

void TestWorkOrderTempStockSendFaults::damagedJournalBlocksUntilRemoved_data()
{
    // The value is the ending of a journal file's name and picks which of the two is overwritten
    // below.
    QTest::addColumn<QString>("damaged"); // the journal file that cannot be read
    QTest::newRow("batch") << ".batch.json";
    QTest::newRow("progress") << ".progress.json";
}

// A journal that cannot be read keeps sending blocked, and the toast names the file and
// says what to do; done as it says, Send works again.
void TestWorkOrderTempStockSendFaults::damagedJournalBlocksUntilRemoved()
{
    QFETCH(QString, damaged);
    auto &server = m_env->server();
    server.active = marked(2);
    // The last send's marks were refused: its batch waits in the journal.
    server.bulkReply = ScriptedResponse::json(Json{{"message", "Refused"}}, 400);
    QVERIFY(!await(m_env->controller().saveToUploadFile({})));
    const QDir folder(m_env->journalFolder());
    const QStringList batch = folder.entryList({"*.batch.json"}, QDir::Files);
    const QStringList progress = folder.entryList({"*.progress.json"}, QDir::Files);
    // One waiting send has exactly one batch file and one progress file; the toast must name both,
    // whichever of them is damaged.
    QCOMPARE(batch.size(), 1);
    QCOMPARE(progress.size(), 1);
    const QString batchPath = folder.filePath(batch[0]);
    const QString progressPath = folder.filePath(progress[0]);
    const QString damagedPath = damaged == ".batch.json" ? batchPath : progressPath;
    {
        QFile file(damagedPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // JSON that breaks off in the middle, as after an interrupted write.
        file.write("{\"records\": [");
    }
    // From here on the service would accept the marks, so the journal is what holds the send back.
    server.bulkReply = ScriptedResponse::empty(204);
    const QByteArray written = readFile(filePath());
    const qsizetype requests = server.backend().requests().size();

    ToastRecorder toasts;
    // Pressed twice, each time on a restarted program: the block must not wear off after the first
    // message.
    for (int press = 0; press < 2; ++press)
        QVERIFY(!await(m_env->restartedController()->saveToUploadFile({})));
    const QString told = "error|Send failed|The record of the last send cannot be read (" + damagedPath
                         + "), so that send cannot be finished. Nothing was sent. Check on the Sent tab which of "
                           "its records were marked sent and whether the last upload_stock.dat was imported, then "
                           "delete "
                         + batchPath + " and " + progressPath
                         + " and press Send again: the marked records still on the Active tab are written again.";
    QCOMPARE(toasts.lines(), (QStringList{told, told}));
    // No request at all went out, not even one for the list, and the file on disk was not touched.
    QCOMPARE(server.backend().requests().size(), requests);
    QCOMPARE(readFile(filePath()), written);

    // As the toast says: the files go, and Send writes the records still to send.
    QVERIFY(QFile::remove(batchPath));
    QVERIFY(QFile::remove(progressPath));
    QVERIFY(await(m_env->restartedController()->saveToUploadFile({})));
    QCOMPARE(toasts.lines().last(), QString("success|Send complete|Marked 2 sent record(s) as processed."));
    // The two records are still active and still marked, so they are written again and give the
    // same bytes.
    QCOMPARE(readFile(filePath()), written);
    QVERIFY(server.active.isEmpty());
    QVERIFY(journalEmpty());
}

// What finished batches left in the journal's folder goes with the next send once it
// is a week old.
void TestWorkOrderTempStockSendFaults::oldLeftoversGoOnTheNextSend()
{
    m_env->server().active = marked(1);
    const QDir folder(m_env->journalFolder());
    // Two leftovers differ in age alone: eight days is past the week, one day is within it. The
    // third has an extra ending after .json, so files with unusual names must be found as well.
    const QString old = folder.filePath("stocks-0123456789abcdef01234567.progress.json");
    const QString recent = folder.filePath("stocks-76543210fedcba9876543210.progress.json");
    const QString temporary = folder.filePath("stocks-0123456789abcdef01234567.batch.json.Xy12Zw");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto &[path, when] : {std::pair{old, now.addDays(-8)}, std::pair{recent, now.addDays(-1)},
                                     std::pair{temporary, now.addDays(-30)}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
        // Flushed before the time is set, since bytes written out on closing would give the file a
        // new time stamp.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QVERIFY(await(m_env->controller().saveToUploadFile({})));
    // Just the recent leftover remains. The files of this send are gone too, and hidden ones are
    // listed so that nothing is overlooked.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(recent).fileName()});
}

// The page closed and the controller's last owner gone while the marks wait on the
// service: the send still ends whole on the controller, which goes once it has ended.
void TestWorkOrderTempStockSendFaults::sendOutlivesItsPageAndController()
{
    auto &server = m_env->server();
    server.active = marked(3);
    // The context hangs on this object, which plays the part of the page and can be deleted on its
    // own.
    auto page = std::make_unique<QObject>();
    const ViewContext context(page.get());
    auto controller = m_env->soleController();
    // Watches the controller without owning it, so the test can tell when it is really gone.
    const std::weak_ptr<WorkOrderTempStockController> watched = controller;
    bool keptWhileSending = false;
    server.onBulk = [&](const ReceivedRequest &request) {
        // Runs while the send waits for this very answer: page and last outside owner go now. If
        // the controller is still alive on the next lines, the send itself is what holds it.
        page.reset();
        controller.reset();
        keptWhileSending = !watched.expired();
        server.markSent(request.json());
        return ScriptedResponse::empty(204);
    };
    ToastRecorder toasts;
    // The task is kept apart from the pointer, because the handler clears `controller` while the
    // task is being awaited.
    auto sending = controller->saveToUploadFile(context);
    QVERIFY(await(std::move(sending)));
    // Shows that the handler ran and gave up the test's ownership. The controller must have
    // outlived that moment, yet be gone now that the send has ended and let go of it.
    QVERIFY(!controller);
    QVERIFY(keptWhileSending);
    QVERIFY(watched.expired());
    QCOMPARE(toasts.lines().last(), QString("success|Send complete|Marked 3 sent record(s) as processed."));
    QCOMPARE(readFile(filePath()).count('\n'), 2);
    QVERIFY(server.active.isEmpty());
    QVERIFY(journalEmpty());
}

QTEST_MAIN(TestWorkOrderTempStockSendFaults)
#include "tst_work_order_temp_stock_send_faults.moc"
