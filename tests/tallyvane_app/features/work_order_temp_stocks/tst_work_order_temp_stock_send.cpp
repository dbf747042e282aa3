/*
 * Runs whole sends of processing stocks against a scripted service and checks the bytes of
 * upload_stock.dat, the requests made, the toasts shown and the local state left in the
 * controller. A test fills server.active, marks rows there or through the controller, sets a fault
 * if it wants one, then awaits saveToUploadFile. A send that succeeds returns true and takes the
 * sent rows off the queue; one that fails returns false and must leave queue and edits as they
 * were. The time zone is fixed for the class because the file carries local dates and times.
 */
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_stocks/presentation/controllers/work_order_temp_stock_controller.h"
#include "support/small_tmpfs.h"
#include "support/toast_recorder.h"
#include "temp_stock_test_env.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using TempStockTest::Json;

namespace {
// Spins the event loop until the task ends, so the scripted service can answer while the test
// waits.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// Ten rows are enough for the tests here, which put at most three stocks on the service.
TLoadOptions firstPage()
{
    TLoadOptions options;
    options.page = 1;
    options.itemsPerPage = 10;
    return options;
}

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison tells a
// missing file from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList ids(const SendMarks &queue)
{
    return queue.ids();
}

const QString pagePath = QStringLiteral("/api/WorkOrderTempStocks/pagination");
const QString bulkPath = QStringLiteral("/api/WorkOrderTempStocks/workordertempstocks/bulk-update-sent");
const QString folderKey = QStringLiteral("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION");
// The recorder gives a toast as kind, title and message joined by bars. This is the general
// failure text; rows that know the cause expect a longer message starting with the same words.
const QString sendFailed = QStringLiteral("error|Send failed|Failed to export or send processing stocks.");
} // namespace

// Local time is Sydney (UTC+11 in March, daylight saving).
class TestWorkOrderTempStockSend : public QObject
{
    Q_OBJECT
    ScopedTimeZone m_tz{"Australia/Sydney"};

private slots:
    // Runs before each data row too, so no queue, edit or stored folder is carried from one fault
    // to the next.
    void init() { m_env = std::make_unique<TempStockTest::Environment>(); }
    void cleanup() { m_env.reset(); }

    void sendWritesTheFileAndMarksTheRows();
    void failures_data();
    void failures();
    void fullDiskKeepsTheEarlierFile();
    void pickerChoosesTheFolderWhenNoneIsStored();
    void oneSendAtATime();
    void rowOutsideTheFiltersStaysQueued();

private:
    WorkOrderTempStockController &c() { return m_env->controller(); }
    QString filePath() const { return QDir(m_env->exportDir()).filePath("upload_stock.dat"); }
    // Ticks the rows through the controller, as the Send checkbox does.
    void tick(const QStringList &toTick)
    {
        // Ids that are not on the first page are passed over without a failure, so a test must
        // have put the stocks on the service first.
        for (const auto &row : await(c().loadMore(firstPage(), {})).items) {
            if (toTick.contains(row.tempStockId))
                QVERIFY(await(c().toggleSent(row, true, {})));
        }
    }

    std::unique_ptr<TempStockTest::Environment> m_env;
};

void TestWorkOrderTempStockSend::sendWritesTheFileAndMarksTheRows()
{
    auto &server = m_env->server();
    // The three rows cover the ways into a send: s1 is marked by a local edit, s2 by the service,
    // and s3 is not marked and must stay out. s2 also carries the awkward values: no user number,
    // a letter outside ASCII, a negative quantity and a UTC time that falls on the next day in
    // Sydney.
    server.active = {
        TempStockTest::stock("s1"),
        TempStockTest::stock("s2", {{"sent", true},
                                    {"workOrderNumber", "9876"},
                                    {"userNumber", nullptr},
                                    {"partNumber", "ÄB-7"},
                                    {"scanTime", "2024-03-07T13:30:00Z"},
                                    {"quantity", -5},
                                    {"status", 2}}),
        TempStockTest::stock("s3"),
    };
    // s1 is edited and marked here; the service still holds its old values.
    const auto s1 = await(c().loadMore(firstPage(), {})).items.at(0);
    TempStockFormValues form = TempStockFormValues::fromRow(s1);
    form.quantity = 7;
    form.sent = true;
    QVERIFY(await(c().updateWorkOrderTempStock(form, s1, {})));
    // Puts the service's s1 back to its defaults, so the quantity 7 and the mark seen later can
    // come only from the controller's own edits.
    server.active[0] = TempStockTest::stock("s1");
    {
        QFile old(filePath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier, longer file that must be replaced whole\n");
    }
    // Drops the requests of the set-up, so the list checked below starts with the send itself.
    server.backend().clearRequests();
    ToastRecorder recorder;

    QVERIFY(await(c().saveToUploadFile({})));

    // The list is read again, unfiltered, right before the file.
    QCOMPARE(server.backend().requestLines(),
             (QStringList{"POST " + pagePath, "POST " + pagePath, "POST " + bulkPath}));
    // The send asks for pages of 100 without search or sort, unlike the page of 10 loaded above:
    // the rows to send do not depend on what a table has loaded.
    QCOMPARE(server.backend().requests().at(0).body,
             QByteArray(R"({"pageNumber":1,"pageSize":100,"search":null,"searchColumn":null,)"
                        R"("sortColumnName":null,"sortDirection":null})"));
    QCOMPARE(server.backend().requests().at(1).body, server.backend().requests().at(0).body);
    // One request marks both rows, in the order of their lines in the file.
    QCOMPARE(server.backend().requests().at(2).body, QByteArray(R"({"tempStockIds":["s1","s2"]})"));
    const QString shownPath = QDir::toNativeSeparators(filePath());
    QCOMPARE(recorder.lines(),
             (QStringList{"success|Export complete|Saved upload_stock.dat with 2 record(s) to " + shownPath + ".",
                          "success|Send complete|Marked 2 sent record(s) as processed."}));
    // A line has fixed fields: work order 10, user number 5, part 20, date 8 (ddMMyyyy), time 6,
    // quantity 6 and a last digit, 56 in sum. For s2 the missing user number becomes 00000, 13:30
    // UTC becomes 00:30 on 8 March, and -5 is filled with zeros on the left to 0000-5. Lines are
    // joined by a newline with none after the last. The literal is split after \x84 because the B
    // would otherwise be read as another hex digit.
    QCOMPARE(readFile(filePath()), QByteArray("0000000123"
                                              "00042"
                                              "AB-12               "
                                              "07032024"
                                              "140509"
                                              "000007"
                                              "1"
                                              "\n"
                                              "0000009876"
                                              "00000"
                                              "\xC3\x84"
                                              "B-7                "
                                              "08032024"
                                              "003000"
                                              "0000-5"
                                              "2"));
    // A finished send clears both the marks and the edits it carried, so the same rows are not
    // offered again from local state.
    QVERIFY(c().sendQueue().isEmpty());
    QVERIFY(c().editedRows().isEmpty());
    QVERIFY(!c().hasPreparedActive());
    QVERIFY(!c().hasPreparedConverted());
}

void TestWorkOrderTempStockSend::failures_data()
{
    // The fault is a plain text that failures() compares to choose its set-up. A new row needs a
    // matching branch there, or it runs without any fault.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("toasts"); // "{path}" stands for the file's path
    QTest::addColumn<bool>("fileWritten");
    QTest::addColumn<int>("bulkRequests");

    // Stops before the file and the marks: no file and no bulk request are expected.
    QTest::newRow("nothing marked")
        << "nothing marked" << QStringList{"error|Nothing to send|No processing stocks are marked to send."}
        << false << 0;
    QTest::newRow("no folder, picker cancelled")
        << "picker cancelled"
        << QStringList{"error|Folder required|Please choose a download folder in your profile, or select "
                       "one when prompted."}
        << false << 0;
    // Two toasts, in this order: the failed request reports itself, then the send adds its own.
    QTest::newRow("fetch fails") << "fetch fails" << QStringList{"error|-|Error: down", sendFailed} << false << 0;
    QTest::newRow("unreadable scan time") << "unreadable scan time" << QStringList{sendFailed} << false << 0;
    // 23:30 UTC on 31 December 9999 is 10:30 on 1 January 10000 in Sydney. The year then takes
    // five digits and the line no longer has its fixed length, so the whole send is given up.
    QTest::newRow("line of another length") << "five-digit year" << QStringList{sendFailed} << false << 0;
    // %1 is the path and %2 the reason. The braces are a second kind of placeholder, which
    // failures() fills in once the folder is known.
    const QString notWritten =
        "error|Send failed|Failed to export or send processing stocks. upload_stock.dat "
        "could not be written to %1: %2. Any earlier file there was left as it was; nothing "
        "was created or marked sent.";
    QTest::newRow("file cannot be written")
        << "file blocked" << QStringList{notWritten.arg("{path}", "Is a directory")} << false << 0;
    // The path in the message is the one below the blocking file, while the reason names the
    // blocking file itself.
    QTest::newRow("folder cannot be made")
        << "folder blocked"
        << QStringList{notWritten.arg("{plain}/sub/upload_stock.dat", "{plain} is a file, not a folder")} << false
        << 0;
    QTest::newRow("flush fails") << "flush fails"
                                 << QStringList{notWritten.arg("{path}", "No space left on device")} << false << 0;
    // A refusal is decided before the file is written and lists the records at fault by work
    // order, user, part and scan time, so that they can be found in the table.
    const QString refused = "error|Send refused|Nothing was written or marked sent: 1 record(s) cannot be booked "
                            "as they stand. Correct them, or untick them, and send again.\n";
    QTest::newRow("a record without a work-order number")
        << "no work order"
        << QStringList{refused
                       + "A record without a work order, ann.lee (42), part AB-12, scanned 07-03-2024 02:05 PM: "
                         "no "
                         "work-order number."}
        << false << 0;
    // 5000000000 is above 2147483647, the largest quantity a line takes, so the record is refused
    // instead of being cut to fit.
    QTest::newRow("a quantity past the 32-bit range")
        << "huge quantity"
        << QStringList{refused
                       + "Work order 123, ann.lee (42), part AB-12, scanned 07-03-2024 02:05 PM: a quantity of "
                         "5000000000, more than a line can carry (it takes -2147483648 to 2147483647)."}
        << false << 0;
    // After the file, a failure says whether the file is to be imported.
    const QString usable = " {path} is complete and is to be used; the next Send finishes this send without "
                           "writing its records again.";
    // The file is already in place when the marks fail, so the success toast for the export stays,
    // followed by the request's error and the send's advice on the file.
    QTest::newRow("marking fails")
        << "marking fails"
        << QStringList{"success|Export complete|Saved upload_stock.dat with 1 record(s) to {path}.",
                       "error|-|Error: down",
                       "error|Update failed|Records were exported, but marking them as sent failed." + usable}
        << true << 1;
    // The reply has an empty error list and brings no toast of its own, so the send's message
    // alone tells the user.
    QTest::newRow("marking refused without a toast")
        << "marking refused"
        << QStringList{"success|Export complete|Saved upload_stock.dat with 1 record(s) to {path}.",
                       "error|Update failed|Records were exported, but marking them as sent failed." + usable}
        << true << 1;
}

// Sets up one fault, sends once and checks that the send returns false and leaves the controller's
// queue and edits alone. Order matters: rows are ticked and edited while the service still works,
// then the fault goes in, then the recorder starts so that it holds the toasts of the send alone.
void TestWorkOrderTempStockSend::failures()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, toasts);
    QFETCH(bool, fileWritten);
    QFETCH(int, bulkRequests);

    auto &server = m_env->server();
    server.active = {TempStockTest::stock("s1"), TempStockTest::stock("s2")};
    // The faulty row is a third one, marked by the service, next to the sound s1 ticked below.
    // This shows that one bad record holds back the whole send, not just its own line.
    if (fault == "unreadable scan time")
        server.active << TempStockTest::stock("s3", {{"sent", true}, {"scanTime", "7 March 2024"}});
    if (fault == "five-digit year")
        server.active << TempStockTest::stock("s3", {{"sent", true}, {"scanTime", "9999-12-31T23:30:00Z"}});
    if (fault == "no work order")
        server.active << TempStockTest::stock("s3", {{"sent", true}, {"workOrderNumber", ""}});
    if (fault == "huge quantity")
        server.active << TempStockTest::stock("s3", {{"sent", true}, {"quantity", 5e9}});
    if (fault != "nothing marked") {
        // Ticking loads the list from the service, so it has to come before the faults that make
        // that list fail.
        tick({"s1"});
        // The marked row edited too: its edit must outlive a send that did not finish.
        const auto s1 = await(c().loadMore(firstPage(), {})).items.at(0);
        TempStockFormValues form = TempStockFormValues::fromRow(s1);
        form.notes = QStringLiteral("recounted");
        QVERIFY(await(c().updateWorkOrderTempStock(form, s1, {})));
    }
    // Taken after the set-up and before the send; the checks at the end compare against these.
    const auto queueBefore = c().sendQueue();
    const qsizetype editedBefore = c().editedRows().size();

    if (fault == "picker cancelled") {
        // With a stored folder the picker would not be needed, so the setting is removed first.
        m_env->locator().get<PreferenceStore>()->remove(folderKey);
        DatDownloadLocationService::setDirectoryPicker(
            [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    } else if (fault == "fetch fails") {
        server.activeFailure = ScriptedResponse::json(Json{{"message", "down"}}, 500);
    } else if (fault == "file blocked") {
        // A folder that bears the file's name keeps the file from being put in its place.
        QVERIFY(QDir(m_env->exportDir()).mkdir("upload_stock.dat"));
    } else if (fault == "folder blocked") {
        // The stored folder lies below an ordinary file, so it cannot be created.
        const QString plainFile = QDir(m_env->exportDir()).filePath("plain");
        QFile file(plainFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_env->locator().get<PreferenceStore>()->setString(folderKey, plainFile + "/sub");
    } else if (fault == "flush fails") {
        // The hook's text stands for the system's reason and comes back in the toast. It makes the
        // flush fail without a full disk.
        TextFileWriter::setFlushForTests([](QFileDevice &) { return QStringLiteral("No space left on device"); });
    } else if (fault == "marking fails") {
        server.bulkReply = ScriptedResponse::json(Json{{"message", "down"}}, 500);
    } else if (fault == "marking refused") {
        server.bulkReply = ScriptedResponse::json(Json{{"errors", Json::array()}}, 400);
    }
    ToastRecorder recorder;
    // The match is on a whole toast, so the longer "could not be written" messages do not count
    // and no log line is expected for them. QtTest fails the test if the announced message never
    // comes, and the announcement must precede the send.
    if (toasts.contains(sendFailed))
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(R"(^Error saving upload_stock\.dat: \S)"));

    QVERIFY(!await(c().saveToUploadFile({})));
    // The hook is set on the class and not on the environment, so cleanup() would not remove it.
    // It is cleared here, before the next data row runs.
    TextFileWriter::setFlushForTests({});

    // QtTest calls failures_data() before init(), when there is no environment yet, so the real
    // paths can be filled in only here.
    toasts.replaceInStrings("{path}", QDir::toNativeSeparators(filePath()));
    toasts.replaceInStrings("{plain}", QDir::toNativeSeparators(QDir(m_env->exportDir()).filePath("plain")));
    QCOMPARE(recorder.lines(), toasts);
    // Asks for a regular file because the "file blocked" row leaves a folder under the same name.
    QCOMPARE(QFileInfo(filePath()).isFile(), fileWritten);
    if (fileWritten)
        QVERIFY(readFile(filePath()).startsWith("0000000123"));
    QCOMPARE(server.requestsTo(bulkPath).size(), bulkRequests);
    // Nothing is taken out of the local state unless the service marked the rows.
    QCOMPARE(ids(c().sendQueue()), ids(queueBefore));
    // The count alone would miss a changed edit, so the note typed before the send is compared as
    // well.
    QCOMPARE(c().editedRows().size(), editedBefore);
    if (editedBefore > 0)
        QCOMPARE(c().editedRows().value(QString("s1")).notes, std::optional<QString>("recounted"));
    // The sending flag must fall on failure too, or later sends would be turned away as if one
    // were still running.
    QVERIFY(!c().isSending());
}

// A short file under QSaveFile's buffer on a disk without room: no short file is put
// in place and nothing is marked.
void TestWorkOrderTempStockSend::fullDiskKeepsTheEarlierFile()
{
    SmallTmpfs disk(32);
    // The test needs a small disk of its own; where that cannot be mounted it is skipped with the
    // reason.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    const QString path = disk.path() + "/upload_stock.dat";
    {
        // The earlier file is written while there is still room.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier file");
    }
    m_env->locator().get<PreferenceStore>()->setString(folderKey, disk.path());
    // Leaves some room on purpose, so that the disk is not full from the start. The rest is taken
    // up by the file "filler", which the listing below therefore expects.
    QVERIFY(disk.leaveFree(4));
    m_env->server().active = {TempStockTest::stock("s1"), TempStockTest::stock("s2")};
    tick({"s1"});

    ToastRecorder recorder;
    QVERIFY(!await(c().saveToUploadFile({})));
    QCOMPARE(
        recorder.lines(),
        QStringList{"error|Send failed|Failed to export or send processing stocks. upload_stock.dat could not "
                    "be written to "
                    + path
                    + ": No space left on device. Any earlier file there was left as it was; nothing was "
                      "created or marked sent."});
    QCOMPARE(readFile(path), QByteArray("the earlier file"));
    // Hidden files are listed too, so a temporary file left by the broken write would show up.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "upload_stock.dat"}));
    QVERIFY(m_env->server().requestsTo(bulkPath).isEmpty());
    QCOMPARE(ids(c().sendQueue()), QStringList{"s1"});
}

void TestWorkOrderTempStockSend::pickerChoosesTheFolderWhenNoneIsStored()
{
    m_env->server().active = {TempStockTest::stock("s1", {{"sent", true}})};
    m_env->locator().get<PreferenceStore>()->remove(folderKey);
    // The test does not create this folder; the send has to.
    const QString chosen = QDir(m_env->exportDir()).filePath("picked");
    QStringList titles;
    DatDownloadLocationService::setDirectoryPicker(
        [&titles, chosen](QString title) -> QCoro::Task<std::optional<QString>> {
            titles << title;
            co_return chosen;
        });

    // The picker is asked once, and its answer is stored under the folder key, so a later send
    // need not ask again.
    QVERIFY(await(c().saveToUploadFile({})));
    QCOMPARE(titles, QStringList{"Select folder for upload_stock.dat"});
    QCOMPARE(m_env->locator().get<PreferenceStore>()->getString(folderKey), std::optional<QString>(chosen));
    // One record is one line of 56 bytes, with no newline after it.
    QCOMPARE(readFile(QDir(chosen).filePath("upload_stock.dat")).size(), 56);
}

void TestWorkOrderTempStockSend::oneSendAtATime()
{
    m_env->server().active = {TempStockTest::stock("s1", {{"sent", true}})};
    ToastRecorder recorder;
    // A QCoro task starts running when it is called, not when it is awaited. The first send is
    // therefore already waiting on the service, with its flag set, when the second is called.
    auto first = c().saveToUploadFile({});
    QVERIFY(c().isSending());
    auto second = c().saveToUploadFile({});
    QVERIFY(!await(std::move(second)));
    // Refused aloud: the dialog it came from closes on its answer.
    QCOMPARE(recorder.lines(), (QStringList{"warning|Send not started|Another send is still running. Try again "
                                            "when it has finished."}));
    // The refused call must not disturb the running one, which still ends well and clears the
    // flag.
    QVERIFY(await(std::move(first)));
    QVERIFY(!c().isSending());
    QCOMPARE(m_env->server().requestsTo(pagePath).size(), 2); // the list, then its reading before the file
    // One mark request proves that the second call sent nothing.
    QCOMPARE(m_env->server().requestsTo(bulkPath).size(), 1);
    QCOMPARE(recorder.lines().size(), 3); // the refusal, then the toasts of the one send that ran
}

void TestWorkOrderTempStockSend::rowOutsideTheFiltersStaysQueued()
{
    m_env->server().active = {TempStockTest::stock("s1", {{"workOrderNumber", "1"}}),
                              TempStockTest::stock("s2", {{"workOrderNumber", "2"}})};
    // Both rows are ticked while no filter is set; the filter then hides s2.
    tick({"s1", "s2"});
    c().setFilters({.workOrderNumber = QStringLiteral("1")});

    QVERIFY(await(c().saveToUploadFile({})));
    // A marked row that the filters hide is neither written nor marked on the service. It keeps
    // its place in the queue for a later send, while s1 leaves it.
    QCOMPARE(m_env->server().requestsTo(bulkPath).at(0).body, QByteArray(R"({"tempStockIds":["s1"]})"));
    QVERIFY(readFile(filePath()).startsWith("0000000001"));
    QCOMPARE(readFile(filePath()).size(), 56);
    QCOMPARE(ids(c().sendQueue()), QStringList{"s2"});
}

QTEST_MAIN(TestWorkOrderTempStockSend)
#include "tst_work_order_temp_stock_send.moc"
