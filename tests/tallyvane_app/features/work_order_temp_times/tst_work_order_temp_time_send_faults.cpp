/*
 * Drives the whole send through a real controller against a scripted service and checks three
 * places afterwards: the written file, the service's lists and the toasts. Each case starts from a
 * fresh stack whose active list holds the records to send. A case puts a fault into a request
 * handler, sends once, and where the send stays unfinished sends again with a second controller.
 * What links the two is the journal folder on disk, so both must be given the same one. The order
 * under test is file first, then creation of the work-order times, then the marks that take
 * records off the active list.
 */
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "core/utils/session_owner.h"
#include "support/toast_recorder.h"
#include "temp_time_stack.h"
#include "temp_time_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace TempTimeTest;

namespace {
// `count` records of three hours (so marked by the rule), each of its own person so
// the totals the service holds are already right and no totals are saved.
QList<Json> records(int count)
{
    // Person number and user id grow with i, so verifyBookedOnce can count times by user id. Work
    // order numbers repeat after seven records: r0 and r7 both get 5000. The hours agree with the
    // times, 07:00 to 10:00 being 3.0.
    QList<Json> out;
    for (int i = 0; i < count; ++i) {
        out.append(record(QString("r%1").arg(i), {{"userNumber", std::to_string(100 + i)},
                                                  {"userId", "u" + std::to_string(i)},
                                                  {"workOrderNumber", std::to_string(5000 + i % 7)},
                                                  {"startTime", "2024-03-05T07:00:00Z"},
                                                  {"endTime", "2024-03-05T10:00:00Z"},
                                                  {"hours", 3.0},
                                                  {"dailyTotal", 3.0},
                                                  {"total", 3.0}}));
    }
    return out;
}

QByteArray readFile(const QString &path)
{
    // A missing file yields a marker text instead of an empty array, so a comparison shows the
    // difference between no file and an empty one. The marker has no line break, so counting lines
    // in it gives 0.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// The journal's files by name, to put back as a killed program left them.
QHash<QString, QByteArray> folderFiles(const QString &folder)
{
    // Reads names and whole contents of the plain files directly in the folder, without
    // subfolders. A folder that does not exist gives an empty hash, which restartAtEachStep rules
    // out before it relies on the copy.
    QHash<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        files.insert(name, readFile(folder + "/" + name));
    return files;
}
} // namespace

// The processing-times send under faults: lost answers, a restart at each step, a
// second workstation, an expired sign-in, edits since the file and a large send. Each
// case checks what the file holds, what the service holds and what the user is told.
class TestWorkOrderTempTimeSendFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lostAnswers_data();
    void lostAnswers();
    void restartAtEachStep_data();
    void restartAtEachStep();
    void recordSentByAnotherWorkstationIsLeftOut();
    void expiredSignInMidSend();
    void recordEditedSinceItsLine_data();
    void recordEditedSinceItsLine();
    void largeSendGoesInPieces();
    void damagedJournalBlocksSending();
    void sendOutlivesItsPageAndController();

private:
    QString folder() const { return m_dir->filePath("exports"); }
    QString file() const { return folder() + "/upload.dat"; }
    // A program started again: a new controller on the same journal folder.
    std::shared_ptr<WorkOrderTempTimeController> restart(const QString &journalFolder)
    {
        // Nothing is carried over in memory from an earlier controller, so whatever the new one
        // knows of a former send comes from the journal folder. Passing a different folder makes
        // it a program without a past send.
        return m_stack->makeController(journalFolder, std::chrono::milliseconds(1500));
    }
    bool send(WorkOrderTempTimeController &controller)
    {
        // Runs the task to its end before returning, so a temporary controller such as
        // *restart(journal) lives long enough. A run that yields no value counts as a failed send.
        return run(controller.saveToUploadFile(m_stack->context())).value.value_or(false);
    }
    // Every record of `all` has its one work-order time and left the Active list.
    void verifyBookedOnce(const QList<Json> &all) const;

    // Members are destroyed in reverse order: the stack first, then the folder it writes into,
    // then the time zone. cleanup() resets them in the same order, so keep the two alike when
    // adding one.
    std::unique_ptr<ScopedTimeZone> m_tz;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TempTimeStack> m_stack;
};

void TestWorkOrderTempTimeSendFaults::init()
{
    // Qt Test calls init() before each data row as well, so no row sees the records, handlers or
    // files of another. The zone is set before the stack is built, so the run does not depend on
    // the machine's own zone.
    m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin");
    m_dir = std::make_unique<QTemporaryDir>();
    m_stack = std::make_unique<TempTimeStack>();
    m_stack->marksMoveRecords = true;
    // The folder has to exist before the preference names it. It lies beside the journal folders
    // inside the temporary directory, so the checks that a journal is empty do not meet
    // upload.dat.
    QVERIFY(QDir().mkpath(folder()));
    m_stack->preferences().setString("UPLOAD_DAT_DOWNLOAD_LOCATION", folder());
    // The picker is static and so shared by the whole program. This one answers at once with no
    // choice, which keeps a dialog from holding up the run; cleanup() takes it away again.
    DatDownloadLocationService::setDirectoryPicker(
        [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
}

void TestWorkOrderTempTimeSendFaults::cleanup()
{
    DatDownloadLocationService::setDirectoryPicker({});
    m_stack.reset();
    m_dir.reset();
    m_tz.reset();
}

void TestWorkOrderTempTimeSendFaults::verifyBookedOnce(const QList<Json> &all) const
{
    // Counts times per person. The loop over `all` finds a missing or doubled time, and the size
    // check after it finds a time for someone outside `all`. A failing QCOMPARE returns from this
    // helper only: the case is marked failed, but its remaining lines still run.
    QHash<std::string, int> times;
    for (const Json &time : m_stack->workOrderTimes)
        ++times[time["userId"].get<std::string>()];
    for (const Json &one : all)
        QCOMPARE(times.value(one["userId"].get<std::string>()), 1);
    // Together these require that each record moved: with three records sent there are three
    // times, none active and three converted. Times created by another workstation count too,
    // since only the user id is looked at.
    QCOMPARE(m_stack->workOrderTimes.size(), all.size());
    QVERIFY(m_stack->active.isEmpty());
    QCOMPARE(m_stack->converted.size(), all.size());
}

void TestWorkOrderTempTimeSendFaults::lostAnswers_data()
{
    // The rows follow one rule. If the state can be read back and shows that the step was done,
    // the send finishes in spite of the lost answer. If it cannot be read, the outcome is reported
    // as unknown, whether or not the service acted.
    QTest::addColumn<QString>("step"); // "create" or "mark"
    QTest::addColumn<QString>("fault"); // "500", "held", "reset" or "400"
    QTest::addColumn<bool>("acts"); // the service acted before the answer was lost
    QTest::addColumn<bool>("readBack"); // the service's state can be read afterwards
    QTest::addColumn<QString>("told"); // the last toast of the send, its beginning
    QTest::addColumn<bool>("finished");

    const QString complete = "success|Send complete|Marked 3 sent record(s) as processed.";
    // Each step gives seven rows: three faults, each with readable and unreadable state, and one
    // where the service did nothing and cannot be read. With the two rows added below that makes
    // sixteen.
    for (const char *step : {"create", "mark"}) {
        for (const char *fault : {"500", "held", "reset"}) {
            QTest::addRow("%s: %s after acting", step, fault) << step << fault << true << true << complete << true;
            QTest::addRow("%s: %s after acting, state unreadable", step, fault)
                << step << fault << true << false << "error|Outcome unknown|" << false;
        }
        // Expects the same toast as the rows where the service did act, because from the program's
        // side the two cannot be told apart.
        QTest::addRow("%s: 500 without acting, state unreadable", step)
            << step << "500" << false << false << "error|Outcome unknown|" << false;
    }
    // Here the state can be read and shows that nothing was created, so the failure is definite
    // and is not reported as an unknown outcome.
    QTest::newRow("create: 500 without acting")
        << "create"
        << "500" << false << true << "error|Send failed|Failed to export or send processing times." << false;
    // Creation has already succeeded when the marks are refused, so the toast must say that the
    // times exist. The later send then has only the marks left to do.
    QTest::newRow("mark: refused") << "mark"
                                   << "400" << false << true
                                   << "error|Update failed|Records were exported and created, but marking them as "
                                      "sent failed."
                                   << false;
}

void TestWorkOrderTempTimeSendFaults::lostAnswers()
{
    QFETCH(QString, step);
    QFETCH(QString, fault);
    QFETCH(bool, acts);
    QFETCH(bool, readBack);
    QFETCH(QString, told);
    QFETCH(bool, finished);

    const QList<Json> all = records(3);
    m_stack->active = all;
    // Only the first request of the step fails; a reset mark also each time the network
    // layer sends it again after the dropped connection.
    int faults = fault == "reset" && step == "mark" ? 10 : 1;
    // Turned on by the fault itself and not from the start, because the send must still read the
    // active list normally while it prepares.
    bool unreadable = false;
    // Stands between a request and the service's action. With no faults left it acts and gives the
    // fine answer; otherwise it uses up one fault, acts if the row says so, and loses the answer.
    // For "500" with acts true, the records are created and the client still sees a 500.
    const auto answer = [&](const ReceivedRequest &request, auto act, ScriptedResponse fine) {
        if (faults == 0)
            return act(request), fine;
        --faults;
        if (acts)
            act(request);
        unreadable = !readBack;
        if (fault == "held")
            return ScriptedResponse{.fault = ScriptedResponse::Fault::neverAnswer};
        if (fault == "reset")
            return ScriptedResponse{.fault = ScriptedResponse::Fault::closeConnection};
        // Held and reset have returned above, so the fault text is a number here: "500" becomes
        // status 500 and "400" status 400.
        return ScriptedResponse::json(Json{{"message", "Lost"}}, fault.toInt());
    };
    // The state that settles a lost answer differs by step: the work-order times show whether a
    // creation happened, the active list whether a mark did. So each step closes its own reading
    // when the row asks for unreadable state.
    if (step == "create") {
        m_stack->onBulkCreate = [&](const ReceivedRequest &request) {
            return answer(
                request, [&](const ReceivedRequest &r) { m_stack->createItems(r.json()); },
                ScriptedResponse::json(Json{{"created", true}}));
        };
        m_stack->backend().on("POST", TempTimeStack::workOrderTimesPath, [&](const ReceivedRequest &request) {
            if (unreadable)
                return ScriptedResponse::json(Json{{"message", "Down"}}, 503);
            return ScriptedResponse::json(TempTimeStack::pageOf(m_stack->workOrderTimes, request.json()));
        });
    } else {
        m_stack->onBulkSent = [&](const ReceivedRequest &request) {
            return answer(
                request, [&](const ReceivedRequest &r) { m_stack->markSent(r.json()); },
                ScriptedResponse::empty(204));
        };
    }
    m_stack->backend().on("POST", TempTimeStack::activePath, [&](const ReceivedRequest &request) {
        if (step == "mark" && unreadable)
            return ScriptedResponse::json(Json{{"message", "Down"}}, 503);
        return ScriptedResponse::json(TempTimeStack::pageOf(m_stack->active, request.json()));
    });

    const QString journal = m_dir->filePath("journal");
    auto controller = restart(journal);
    ToastRecorder toasts;
    QCOMPARE(send(*controller), finished);
    QVERIFY2(toasts.lines().last().startsWith(told), qPrintable(toasts.lines().join("\n")));
    // Holds for failed rows too, because the file is written before the first creation request.
    QCOMPARE(readFile(file()).count('\n'), 3);
    // The journal must be empty exactly when the send finished. If it were emptied after a
    // failure, the second half of this case would have nothing to resume from.
    QCOMPARE(QDir(journal).entryList(QDir::Files).isEmpty(), finished);
    if (finished) {
        verifyBookedOnce(all);
        return;
    }

    // The service is reachable again; the downstream took the file. A restarted
    // program's Send finishes the send: no file written again, nothing created twice.
    unreadable = false;
    faults = 0;
    // Removing the file makes a rewrite visible: if the resumed send wrote it again, the check for
    // its absence below would fail.
    QVERIFY(QFile::remove(file()));
    controller = restart(journal);
    toasts.clear();
    QVERIFY(send(*controller));
    // A resumed send ends with its own message alone. A second toast would mean that a new send
    // had been started after the old one was finished.
    QCOMPARE(toasts.lines().size(), 1);
    QVERIFY2(toasts.lines().first().startsWith("success|Last send finished|The last send to " + file()),
             qPrintable(toasts.lines().join("\n")));
    QVERIFY(!QFile::exists(file()));
    verifyBookedOnce(all);
    QVERIFY(QDir(journal).entryList(QDir::Files).isEmpty());
}

void TestWorkOrderTempTimeSendFaults::restartAtEachStep_data()
{
    // The call number counts requests of the named kind only, and the state is copied before that
    // request acts. So "create" 2 has one piece created, "create" 3 has two, and "mark" 2 has all
    // pieces created and one marked.
    QTest::addColumn<QString>("moment"); // the request at which the program is killed
    QTest::addColumn<int>("call"); // its number, from 1
    QTest::addColumn<QString>("fileState"); // "committed", "being written, whole", "being written, short"
    QTest::newRow("file written, nothing created") << "create" << 1 << "committed";
    QTest::newRow("killed before the rename was journalled") << "create" << 1 << "being written, whole";
    QTest::newRow("killed while the file was written") << "create" << 1 << "being written, short";
    QTest::newRow("first piece created") << "create" << 2 << "committed";
    QTest::newRow("last piece created") << "create" << 3 << "committed";
    QTest::newRow("all created, nothing marked") << "mark" << 1 << "committed";
    QTest::newRow("first piece marked") << "mark" << 2 << "committed";
}

// A send of three pieces killed at each step: its journal, the service and the file
// as they were at that moment are put back, and a restarted program sends.
void TestWorkOrderTempTimeSendFaults::restartAtEachStep()
{
    QFETCH(QString, moment);
    QFETCH(int, call);
    QFETCH(QString, fileState);

    // Two full pieces and a rest of ten records give three requests per step, so there is a first,
    // a middle and a last one whatever the piece size, as long as it is at least ten.
    const QList<Json> all = records(2 * WorkOrderTempTimeController::sendPieceSize + 10);
    m_stack->active = all;
    const QString journal = m_dir->filePath("journal");
    struct Moment
    {
        QHash<QString, QByteArray> journal;
        QList<Json> active, converted, times;
    } taken;
    int calls = 0;
    // Copies the journal and the service's lists in one go, so that they belong to the same
    // moment. The upload file is not copied; it is taken from the finished run and altered further
    // down where a row needs it.
    const auto take = [&] {
        taken = {folderFiles(journal), m_stack->active, m_stack->converted, m_stack->workOrderTimes};
    };
    const auto hook = [&](const QString &which, auto act, ScriptedResponse fine) {
        // which, act and fine are captured by value because they are parameters of hook and are
        // gone when a request arrives. The rest is captured by reference, so that the count and
        // the copy reach the locals of this case.
        return [&, which, act, fine](const ReceivedRequest &request) {
            if (which == moment && ++calls == call)
                take();
            act(request.json());
            return fine;
        };
    };
    m_stack->onBulkCreate = hook(
        "create", [&](const Json &body) { m_stack->createItems(body); }, ScriptedResponse::json(Json::object()));
    m_stack->onBulkSent = hook(
        "mark", [&](const Json &body) { m_stack->markSent(body); }, ScriptedResponse::empty(204));
    // This first send runs through undisturbed. It supplies the complete file to compare with,
    // while the copy is taken on the way.
    QVERIFY(send(*restart(journal)));
    const QByteArray whole = readFile(file());
    QCOMPARE(whole.count('\n'), all.size());
    // Guards the setup: an empty copy would mean that the chosen request never came or that no
    // journal existed then, and the restart below would test nothing.
    QVERIFY(!taken.journal.isEmpty());

    // Back to the killed moment.
    m_stack->onBulkCreate = {};
    m_stack->onBulkSent = {};
    m_stack->active = taken.active;
    m_stack->converted = taken.converted;
    m_stack->workOrderTimes = taken.times;
    const QString again = m_dir->filePath("journal-again");
    QVERIFY(QDir().mkpath(again));
    for (auto it = taken.journal.begin(); it != taken.journal.end(); ++it) {
        QByteArray bytes = it.value();
        // Cuts the progress entry down to its batch value, dropping whatever was noted after it.
        // That puts the journal back to the time before the file was recorded as committed,
        // whether the file on disk is whole or short.
        if (fileState != "committed" && it.key().endsWith(".progress.json"))
            bytes = QByteArray::fromStdString(Json{{"batch", Json::parse(bytes)["batch"]}}.dump());
        QFile out(again + "/" + it.key());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Leaves the first 100 bytes of the complete file. In the "being written, whole" row the file
    // stays as the first run left it, so only its content tells the restarted program that it was
    // finished.
    if (fileState == "being written, short") {
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(whole.left(100));
    }
    // An old time stamp shows whether the file was touched. Its bytes alone would not, as a
    // rewrite gives the same content.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
    {
        QFile stamp(file());
        // Setting a file time needs an open file. ReadWrite keeps the content, where WriteOnly
        // would empty it.
        QVERIFY(stamp.open(QIODevice::ReadWrite));
        QVERIFY(stamp.setFileTime(old, QFileDevice::FileModificationTime));
    }

    ToastRecorder toasts;
    QVERIFY(send(*restart(again)));
    verifyBookedOnce(all);
    QCOMPARE(readFile(file()), whole);
    QVERIFY(QDir(again).entryList(QDir::Files).isEmpty());
    if (fileState == "being written, short") {
        // Never written whole, so nothing of it went anywhere: sent again from the start.
        QCOMPARE(toasts.lines().last(),
                 QString("success|Send complete|Marked %1 sent record(s) as processed.").arg(all.size()));
    } else {
        // The time stamp is still a day old, so the resumed send recognised the file and did not
        // write it again.
        QCOMPARE(QFileInfo(file()).lastModified().toUTC(), old);
        QCOMPARE(toasts.lines().size(), 1);
        QVERIFY2(toasts.lines().first().startsWith("success|Last send finished|"), qPrintable(toasts.lines()[0]));
    }
}

void TestWorkOrderTempTimeSendFaults::recordSentByAnotherWorkstationIsLeftOut()
{
    const QList<Json> all = records(3);
    m_stack->active = all;
    // The other workstation converts r1 while this one prepares its send.
    int pages = 0;
    // The first reading of the active list passes unchanged, so this program takes r1 into its
    // send. The change comes at the second reading and has to be noticed before the file is
    // written.
    m_stack->onActivePage = [&](int) {
        if (++pages == 2) {
            // Acts on the stack directly and not through requests, so the recorded request bodies
            // hold this program's calls alone. The "x" times do no harm because the checks count
            // user ids and never look at times.
            m_stack->createItems(Json{{"items", Json::array({Json{{"OperationNumber", "20"},
                                                                  {"workOrderNumber", all[1]["workOrderNumber"]},
                                                                  {"UserId", all[1]["userId"]},
                                                                  {"StartTime", "x"},
                                                                  {"EndTime", "x"}}})}});
            m_stack->markSent(Json{{"tempTimeIds", Json::array({"r1"})}});
        }
    };
    ToastRecorder toasts;
    QVERIFY(send(m_stack->controller()));
    QVERIFY(toasts.lines().contains(
        "warning|Already sent|1 record(s) were sent from another workstation meanwhile and are left out."));
    const QByteArray lines = readFile(file());
    QCOMPARE(lines.count('\n'), 2);
    // r1 has person number 100 + 1 = 101, which a line would carry padded to five digits.
    QVERIFY(!lines.contains("00101")); // r1's person
    verifyBookedOnce(all);
    // The last mark request names r0 and r2 alone, so the other workstation's record is not marked
    // a second time.
    const QList<Json> marks = m_stack->bodies("POST", TempTimeStack::bulkSentPath);
    QCOMPARE(marks.last(), (Json{{"tempTimeIds", Json::array({"r0", "r2"})}}));
}

void TestWorkOrderTempTimeSendFaults::expiredSignInMidSend()
{
    const QList<Json> all = records(3);
    m_stack->active = all;
    bool expired = false;
    m_stack->onBulkCreate = [&](const ReceivedRequest &request) {
        m_stack->createItems(request.json());
        expired = true; // the token runs out right after the creation
        return ScriptedResponse::json(Json::object());
    };
    m_stack->onBulkSent = [&](const ReceivedRequest &request) {
        if (expired)
            return ScriptedResponse::json(Json{{"message", "Token expired"}}, 401);
        m_stack->markSent(request.json());
        return ScriptedResponse::empty(204);
    };
    // The reading that would settle the refused mark is refused as well. That is why the outcome
    // is expected to be unknown and not a plain failure.
    m_stack->backend().on("POST", TempTimeStack::activePath, [&](const ReceivedRequest &request) {
        if (expired)
            return ScriptedResponse::json(Json{{"message", "Token expired"}}, 401);
        return ScriptedResponse::json(TempTimeStack::pageOf(m_stack->active, request.json()));
    });
    const QString journal = m_dir->filePath("journal");
    ToastRecorder toasts;
    QVERIFY(!send(*restart(journal)));
    QVERIFY2(toasts.lines().last().startsWith("error|Outcome unknown|"), qPrintable(toasts.lines().last()));
    QCOMPARE(m_stack->active.size(), 3);
    QCOMPARE(m_stack->workOrderTimes.size(), 3);

    // Signed in again, even after a restart: the marks go, nothing is created again.
    expired = false;
    toasts.clear();
    QVERIFY(send(*restart(journal)));
    QVERIFY(toasts.lines().last().startsWith("success|Last send finished|"));
    verifyBookedOnce(all);
}

void TestWorkOrderTempTimeSendFaults::recordEditedSinceItsLine_data()
{
    QTest::addColumn<int>("answer"); // -1: the question closed; 0 leave out; 1 finish as written
    QTest::newRow("question closed") << -1;
    QTest::newRow("left out") << 0;
    QTest::newRow("finished as written") << 1;
}

void TestWorkOrderTempTimeSendFaults::recordEditedSinceItsLine()
{
    QFETCH(int, answer);
    const QList<Json> all = records(3);
    m_stack->active = all;
    // A refused mark leaves the wanted starting point: file written, three times created, nothing
    // marked and the journal kept.
    m_stack->backend().on("POST", TempTimeStack::bulkSentPath,
                          ScriptedResponse::json(Json{{"message", "No"}}, 400));
    const QString journal = m_dir->filePath("journal");
    QVERIFY(!send(*restart(journal)));

    // r2 is corrected on the service after its line was written.
    m_stack->active[2]["hours"] = 2.5;
    m_stack->active[2]["endTime"] = "2024-03-05T09:30:00Z";
    m_stack->backend().on("POST", TempTimeStack::bulkSentPath, [&](const ReceivedRequest &request) {
        m_stack->markSent(request.json());
        return ScriptedResponse::empty(204);
    });
    auto controller = restart(journal);
    int asked = 0;
    // The answer has three values: nothing when the question was closed, true to finish as
    // written, false to leave the edited records out. The count passed in is 1, as r2 alone
    // changed.
    controller->setEditedQuestion([&](int count, QString path, ViewContext) -> QCoro::Task<std::optional<bool>> {
        asked = count;
        Q_UNUSED(path);
        if (answer < 0)
            co_return std::nullopt;
        co_return answer == 1;
    });
    ToastRecorder toasts;
    QCOMPARE(send(*controller), answer >= 0);
    QCOMPARE(asked, 1);
    QCOMPARE(m_stack->workOrderTimes.size(), 3); // created before, never again
    // A closed question must change nothing: all three stay active and the journal remains, so the
    // question can come again at the next send. Leaving out marks r0 and r1 and keeps r2 active,
    // although its time was created by the first send.
    if (answer < 0) {
        QCOMPARE(toasts.lines(), QStringList{"warning|Last send not finished|The last send is not finished: 1 of "
                                             "its record(s) were edited after their lines were written to "
                                             + file() + "."});
        QCOMPARE(m_stack->active.size(), 3);
        QVERIFY(!QDir(journal).entryList(QDir::Files).isEmpty());
    } else if (answer == 0) {
        QVERIFY(toasts.lines().last().endsWith("1 edited record(s) were left out and stay unsent."));
        QCOMPARE(m_stack->active.size(), 1);
        QCOMPARE(m_stack->active[0]["tempTimeId"], Json("r2"));
    } else {
        QVERIFY(m_stack->active.isEmpty());
    }
}

void TestWorkOrderTempTimeSendFaults::largeSendGoesInPieces()
{
    const QList<Json> all = records(5000);
    m_stack->active = all;
    ToastRecorder toasts;
    QVERIFY(send(m_stack->controller()));
    QCOMPARE(toasts.lines().last(), QString("success|Send complete|Marked 5000 sent record(s) as processed."));
    QCOMPARE(readFile(file()).count('\n'), 5000);
    verifyBookedOnce(all);
    for (const QString &path : {TempTimeStack::bulkCreatePath, TempTimeStack::bulkSentPath}) {
        const QList<ReceivedRequest> sent = m_stack->backend().requestsTo(path);
        // Whole-number division, so the count holds only while the piece size divides 5000 without
        // a rest; otherwise there would be one more request than this gives.
        QCOMPARE(sent.size(), 5000 / WorkOrderTempTimeController::sendPieceSize);
        // Bounds each body at 262144 bytes, so a larger piece size or more fields per record can
        // break this check even if the number of pieces is right.
        for (const ReceivedRequest &request : sent)
            QVERIFY(request.body.size() < 256 * 1024);
    }
}

// A batch that cannot be read blocks the send; the toast names it and tells what the
// next send does once it is removed, the work-order times included.
void TestWorkOrderTempTimeSendFaults::damagedJournalBlocksSending()
{
    m_stack->active = records(1);
    const QString journal = m_dir->filePath("journal");
    // The path comes from a journal built with the same name, owner and folder as the
    // controller's, so the damaged file lies where the controller looks for it.
    const QString batch = SendJournal("times", SessionOwner::current(), journal).batchPath();
    QVERIFY(QDir().mkpath(journal));
    {
        // The inner block closes the file, and so writes it out, before the controller reads it.
        // The text stops inside an array and cannot be parsed.
        QFile file(batch);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"records\": [");
    }
    auto controller = restart(journal);
    ToastRecorder toasts;
    QVERIFY(!send(*controller));
    QCOMPARE(
        toasts.lines(),
        QStringList{"error|Send failed|The record of the last send cannot be read (" + batch
                    + "), so that send cannot be finished. Nothing was sent. Check on the Sent tab which of "
                      "its records were marked sent and whether the last upload.dat was imported, then delete "
                    + batch
                    + " and press Send again: the marked records still on the Active tab are written again "
                      "and their work order times created again."});
    // The journal is read before anything else: no request went out and no file was written. The
    // damaged batch stays in place, since removing it is left to the user.
    QVERIFY(m_stack->backend().requests().isEmpty());
    QVERIFY(!QFile::exists(file()));
    QVERIFY(QFile::exists(batch));
}

// The page closed and the controller's last owner gone while the send waits on the
// service: the send still ends whole on the controller, which goes once it has ended.
void TestWorkOrderTempTimeSendFaults::sendOutlivesItsPageAndController()
{
    const QList<Json> all = records(3);
    m_stack->active = all;
    const QString journal = m_dir->filePath("journal");
    // A page of its own is needed because the case destroys it during the send; the stack's
    // context is shared with the helper send().
    auto page = std::make_unique<QObject>();
    const ViewContext context(page.get());
    auto controller = restart(journal);
    const std::weak_ptr<WorkOrderTempTimeController> watched = controller;
    bool keptWhileSending = false;
    m_stack->onBulkSent = [&](const ReceivedRequest &request) {
        // Runs inside the service's handler, while the send waits for the answer. Both outside
        // holders are dropped here, so a weak pointer that is still alive proves that the running
        // send itself holds the controller.
        page.reset();
        controller.reset();
        keptWhileSending = !watched.expired();
        m_stack->markSent(request.json());
        return ScriptedResponse::empty(204);
    };
    ToastRecorder toasts;
    auto sending = controller->saveToUploadFile(context);
    // The task is handed over to run(), which waits for it. Afterwards the weak pointer must have
    // expired: a controller still alive would mean that something kept a reference beyond the
    // send.
    QVERIFY(run(std::move(sending)).value.value_or(false));
    QVERIFY(!controller);
    QVERIFY(keptWhileSending);
    QVERIFY(watched.expired());
    QCOMPARE(toasts.lines().last(), QString("success|Send complete|Marked 3 sent record(s) as processed."));
    QCOMPARE(readFile(file()).count('\n'), 3);
    verifyBookedOnce(all);
    QVERIFY(QDir(journal).entryList(QDir::Files).isEmpty());
}

// Gives this source its own main(), so it builds as a program by itself. The moc output is
// included at the end because the class with Q_OBJECT is declared in this .cpp and must be known
// by then.
QTEST_MAIN(TestWorkOrderTempTimeSendFaults)
#include "tst_work_order_temp_time_send_faults.moc"
