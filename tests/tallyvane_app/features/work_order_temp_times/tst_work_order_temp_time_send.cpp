/*
 * Runs the controller's saveToUploadFile() against a scripted service and compares what it leaves
 * behind: toasts, the bytes of upload.dat, the requests made and the marks held in the pipeline. A
 * send fetches the active records and puts right stored totals, writes the file before it books
 * work-order times, and marks records as sent last, so a late failure leaves the earlier results
 * standing. init() gives every test and data row its own time zone, folder and stack; a test fills
 * m_stack->active and any scripted answers before it starts the send.
 */
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "core/utils/text_file_writer.h"
#include "features/work_order_temp_times/presentation/forms/temp_time_form_values.h"
#include "support/small_tmpfs.h"
#include "support/toast_recorder.h"
#include "temp_time_stack.h"
#include "temp_time_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace TempTimeTest;

namespace {
const QString sendFailed = "error|Send failed|Failed to export or send processing times.";

// Four active records (local time Europe/Berlin, UTC+1): a and b of person 42 on one
// day, c of person 43 without operation or operator number, d of 9 hours (not marked).
QList<Json> scenario()
{
    // Record a already stores 7.5, the sum of its own 3.0 hours and b's 4.5, and d stores its own
    // 9.0. Only c therefore has totals the send must correct, which is why the full run expects a
    // single PUT. Changing hours or totals here changes that request list too.
    return {
        record("a", {{"startTime", "2024-03-05T07:00:00Z"},
                     {"endTime", "2024-03-05T10:00:00Z"},
                     {"hours", 3.0},
                     {"dailyTotal", 7.5},
                     {"total", 7.5}}),
        record("b", {{"operationNumber", "30"},
                     {"workOrderNumber", "12346"},
                     {"startTime", "2024-03-05T11:00:00Z"},
                     {"endTime", "2024-03-05T15:30:00Z"},
                     {"hours", 4.5}}),
        record("c", {{"operationNumber", ""},
                     {"operatorNumber", ""},
                     {"userNumber", "43"},
                     {"userId", "user-2"},
                     {"workOrderNumber", "555"},
                     {"workCentreCode", "WC2"},
                     {"workCenterId", "wc-2"},
                     {"classificationId", "cls-2"},
                     {"classificationCode", "PNT"},
                     {"startTime", "2024-03-05T06:00:00Z"},
                     {"endTime", "2024-03-05T08:00:00Z"},
                     {"hours", 2.0}}),
        record("d", {{"userNumber", "44"},
                     {"startTime", "2024-03-05T07:00:00Z"},
                     {"endTime", "2024-03-05T16:00:00Z"},
                     {"hours", 9.0},
                     {"dailyTotal", 9.0},
                     {"total", 9.0}}),
    };
}

// One line per record, each 59 bytes with its newline: widths 10, 4, 4, 7, 5, 8, 6, 4, 4, 6 and 1.
// Numbers are filled with zeros on the left and codes with blanks on the right. Date and time are
// those of the end in local time: a ends at 10:00 UTC, so its line says 110000. Other tests cut
// this constant at multiples of 59, so the lines must keep their order and length.
const QByteArray scenarioFile = "0000012345"
                                "0020"
                                "WC1 "
                                "       "
                                "00042"
                                "05032024"
                                "110000"
                                "    "
                                "03.0"
                                "ASM   "
                                "\n"
                                "0000012346"
                                "0030"
                                "WC1 "
                                "       "
                                "00042"
                                "05032024"
                                "163000"
                                "    "
                                "04.5"
                                "ASM   "
                                "\n"
                                "0000000555"
                                "0000"
                                "WC2 "
                                "       "
                                "00043"
                                "05032024"
                                "090000"
                                "    "
                                "02.0"
                                "PNT   "
                                "\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker text keeps a file that is missing or cannot be opened distinct from an empty one
    // when a comparison fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}
} // namespace

// The send flow: totals, "upload.dat", the work-order times and the sent marks, with
// every way it can end.
class TestWorkOrderTempTimeSend : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sendsMarkedRecords();
    void missingFolderIsCreatedAndTheFileReplaced();
    void operatorNumberStandsInForAMissingOperation_data();
    void operatorNumberStandsInForAMissingOperation();
    void personWithoutNumber_data();
    void personWithoutNumber();
    void failures_data();
    void failures();
    void fullDiskKeepsTheEarlierFile();
    void clockBehindTheService_data();
    void clockBehindTheService();
    void editedRecordIsBookedOnce();
    void oneSendAtATime();
    void clockChangeTimesGoOutAsTheyStand_data();
    void clockChangeTimesGoOutAsTheyStand();

private:
    // Both paths hang off m_dir, so they can be used only between init() and cleanup(), not in the
    // _data() functions.
    QString folder() const { return m_dir->filePath("exports"); }
    QString file() const { return folder() + "/upload.dat"; }
    QStringList flowRequests() const
    {
        // Leaves out the fetch and the totals updates, so a failure row can state just how far
        // booking and marking got.
        return m_stack->requestLines({TempTimeStack::bulkCreatePath, TempTimeStack::bulkSentPath});
    }

    std::unique_ptr<ScopedTimeZone> m_tz;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TempTimeStack> m_stack;
};

void TestWorkOrderTempTimeSend::init()
{
    // The zone is set before the stack is built, so everything the stack creates already sees
    // Berlin time.
    m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin");
    m_dir = std::make_unique<QTemporaryDir>();
    m_stack = std::make_unique<TempTimeStack>();
    QVERIFY(QDir().mkpath(folder()));
    // The stored folder is padded with blanks on purpose: the file is later looked for at the
    // unpadded path, so the tests pass only if the setting is trimmed.
    m_stack->preferences().setString("UPLOAD_DAT_DOWNLOAD_LOCATION", " " + folder() + " ");
    // Stands for a user who cancels the folder dialog. No real dialog can then block a run, and
    // the test without a stored folder gets its cancelled answer from here.
    DatDownloadLocationService::setDirectoryPicker(
        [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
}

void TestWorkOrderTempTimeSend::cleanup()
{
    // The picker is set on the class, not on an object of this test, so destroying the stack would
    // not remove it. The stack goes before the folder and the zone it was built on.
    DatDownloadLocationService::setDirectoryPicker({});
    m_stack.reset();
    m_dir.reset();
    m_tz.reset();
}

void TestWorkOrderTempTimeSend::sendsMarkedRecords()
{
    m_stack->active = scenario();
    auto &controller = m_stack->controller();
    ToastRecorder toasts;
    QCOMPARE(run(controller.saveToUploadFile(m_stack->context())).value, std::optional<bool>(true));

    // The order is part of the check: fetch, correct the totals, book, mark. It also fixes the
    // indexes used on the requests below.
    QCOMPARE(m_stack->requestLines(),
             (QStringList{"POST " + TempTimeStack::activePath, "PUT /api/WorkOrderTempTimes/c",
                          "POST " + TempTimeStack::bulkCreatePath, "POST " + TempTimeStack::bulkSentPath}));
    const auto &requests = m_stack->backend().requests();
    // Comparing the dumped text checks the order of the keys and the form of the numbers as well
    // as the values. The update carries local times without a zone: c starts at 06:00 UTC and goes
    // out as 07:00.
    QCOMPARE(QString::fromStdString(requests[1].json().dump()),
             R"({"workOrderNumber":"555","startDate":"2024-03-05T07:00:00.000",)"
             R"("endDate":"2024-03-05T09:00:00.000","classificationId":"cls-2","hours":2.0,)"
             R"("total":2.0,"dailyTotal":2.0,"sent":true})");
    // Only a and b are booked, as c has no operation number. The day's 7.5 hours stand on a alone
    // and b carries 0.0, so adding up the totals does not count the day twice. Unedited times keep
    // their UTC form here, unlike in the totals update above.
    QCOMPARE(QString::fromStdString(requests[2].json().dump()),
             R"({"items":[{"OperationNumber":"20","workOrderNumber":"12345","ClassificationId":"cls-1",)"
             R"("WorkCenterId":"wc-1","UserNumber":"42","UserId":"user-1","Hours":3.0,"Total":7.5,)"
             R"("DailyTotal":7.5,"StartTime":"2024-03-05T07:00:00.000Z","EndTime":"2024-03-05T10:00:00.000Z"},)"
             R"({"OperationNumber":"30","workOrderNumber":"12346","ClassificationId":"cls-1",)"
             R"("WorkCenterId":"wc-1","UserNumber":"42","UserId":"user-1","Hours":4.5,"Total":0.0,)"
             R"("DailyTotal":0.0,"StartTime":"2024-03-05T11:00:00.000Z","EndTime":"2024-03-05T15:30:00.000Z"}]})");
    // c is marked as well, although no work-order time was created for it, because its line did go
    // into the file.
    QCOMPARE(QString::fromStdString(requests[3].json().dump()), R"({"tempTimeIds":["a","b","c"]})");

    // The counts differ by design: three lines exported, one record skipped for booking, two
    // created, three marked.
    QCOMPARE(toasts.lines(),
             (QStringList{"success|Export complete|Saved upload.dat with 3 record(s) to " + file() + ".",
                          "error|Some records skipped|Skipped 1 record(s) without an operation number.",
                          "success|Created|Created 2 work order time record(s).",
                          "success|Send complete|Marked 3 sent record(s) as processed."}));
    QCOMPARE(readFile(file()), scenarioFile);

    // The sent records are forgotten; the unmarked one stays cached as it was.
    const auto &pipeline = controller.pipeline();
    for (const char *id : {"a", "b", "c"}) {
        QVERIFY(!pipeline.editedRow(id));
        QVERIFY(!pipeline.sendQueue().contains(id));
    }
    QVERIFY(pipeline.editedRow("d") && !pipeline.editedRow("d")->sent);
    // With a, b and c ruled out above, the one entry left in the queue has to be d.
    QCOMPARE(pipeline.sendQueue().size(), 1);
    // The prepared list was dropped: the next load asks the service again.
    QVERIFY(run(controller.loadMore(TLoadOptions{.page = 2, .itemsPerPage = 10}, m_stack->context())).value);
    // One fetch came from the send and one from this load. A count of 1 would mean the page was
    // served from the old prepared list.
    QCOMPARE(m_stack->requestLines({TempTimeStack::activePath}).size(), 2);
}

void TestWorkOrderTempTimeSend::missingFolderIsCreatedAndTheFileReplaced()
{
    // Neither of the two folder levels exists yet, so the send has to create the whole path.
    const QString nested = m_dir->filePath("gone/deeper");
    m_stack->preferences().setString("UPLOAD_DAT_DOWNLOAD_LOCATION", nested);
    m_stack->active = {scenario()[0]};
    QVERIFY(*run(m_stack->controller().saveToUploadFile(m_stack->context())).value);
    // The first 59 bytes are exactly a's line, newline included.
    QCOMPARE(readFile(nested + "/upload.dat"), scenarioFile.left(59));

    // A second send replaces the file whole.
    m_stack->active = {scenario()[1]};
    QVERIFY(*run(m_stack->controller().saveToUploadFile(m_stack->context())).value);
    // Only b's line may remain. Appending would give 118 bytes, with a's line still in front.
    QCOMPARE(readFile(nested + "/upload.dat"), scenarioFile.mid(59, 59));
}

void TestWorkOrderTempTimeSend::operatorNumberStandsInForAMissingOperation_data()
{
    QTest::addColumn<Json>("operationNumber");
    QTest::addColumn<QString>("operatorNumber");
    // Expected value after trimming, without zero filling: the request carries it as it is, while
    // the file line fills it to four digits.
    QTest::addColumn<QString>("sent"); // the operation number the send uses
    // The operator number is padded here to show that it is trimmed before use: \" 7 \" is booked
    // as 7 and written as 0007.
    QTest::newRow("empty operation") << Json("") << " 7 "
                                     << "7";
    // An operation number of blanks alone counts as missing, just like an empty or a null one.
    QTest::newRow("blank operation") << Json("  ") << "8"
                                     << "8";
    QTest::newRow("no operation") << Json(nullptr) << "9"
                                  << "9";
    QTest::newRow("own operation wins") << Json("30") << "7"
                                        << "30";
}

void TestWorkOrderTempTimeSend::operatorNumberStandsInForAMissingOperation()
{
    QFETCH(Json, operationNumber);
    QFETCH(QString, operatorNumber);
    QFETCH(QString, sent);
    // Three hours: marked to send by the under-8-hours rule.
    m_stack->active = {record("a", {{"operationNumber", operationNumber},
                                    {"operatorNumber", operatorNumber.toStdString()},
                                    {"startTime", "2024-03-05T07:00:00Z"},
                                    {"endTime", "2024-03-05T10:00:00Z"},
                                    {"hours", 3.0}})};
    ToastRecorder toasts;
    QCOMPARE(run(m_stack->controller().saveToUploadFile(m_stack->context())).value, std::optional<bool>(true));

    const QList<Json> creates = m_stack->bodies("POST", TempTimeStack::bulkCreatePath);
    QCOMPARE(creates.size(), 1);
    QCOMPARE(QString::fromStdString(creates[0]["items"][0]["OperationNumber"].get<std::string>()), sent);
    // Only the four digits after the work order vary between rows; the rest of the line is a's
    // from the scenario.
    QCOMPARE(readFile(file()), "0000012345" + sent.rightJustified(4, QLatin1Char('0')).toLatin1()
                                   + "WC1 "
                                     "       "
                                     "00042"
                                     "05032024"
                                     "110000"
                                     "    "
                                     "03.0"
                                     "ASM   "
                                     "\n");
    QCOMPARE(m_stack->requestLines({TempTimeStack::bulkSentPath}).size(), 1);
}

void TestWorkOrderTempTimeSend::personWithoutNumber_data()
{
    QTest::addColumn<Json>("userNumber");
    QTest::newRow("no user number") << Json(nullptr);
    QTest::newRow("empty user number") << Json("");
}

// The line fills the missing number with zeros; the work-order time sends it empty.
void TestWorkOrderTempTimeSend::personWithoutNumber()
{
    QFETCH(Json, userNumber);
    m_stack->active = {record("a", {{"userNumber", userNumber},
                                    {"startTime", "2024-03-05T07:00:00Z"},
                                    {"endTime", "2024-03-05T10:00:00Z"},
                                    {"hours", 3.0}})};
    QCOMPARE(run(m_stack->controller().saveToUploadFile(m_stack->context())).value, std::optional<bool>(true));

    const QList<Json> creates = m_stack->bodies("POST", TempTimeStack::bulkCreatePath);
    QCOMPARE(creates.size(), 1);
    // A null number must also arrive as an empty string, not as null or as the zeros used in the
    // file.
    QCOMPARE(creates[0]["items"][0]["UserNumber"], Json(""));
    // The person's number starts at byte 25, after fields of 10, 4, 4 and 7 bytes, and is five
    // bytes wide.
    QCOMPARE(readFile(file()).mid(25, 5), QByteArray("00000"));
}

void TestWorkOrderTempTimeSend::failures_data()
{
    // Names a branch in failures(), which alters the scenario or the back end to match. A name
    // without a branch there would run the plain scenario, which succeeds.
    QTest::addColumn<QString>("setup");
    // Qt Test calls this function before init(), when the row's temporary folder does not exist
    // yet. Paths therefore go in as placeholders that failures() fills in.
    QTest::addColumn<QStringList>("toasts"); // %PATH% stands for the file's path
    QTest::addColumn<bool>("fileWritten");
    QTest::addColumn<QStringList>("expectedFlow"); // to bulk-create and bulk-update-sent

    const QString exported3 = "success|Export complete|Saved upload.dat with 3 record(s) to %PATH%.";
    const QString skipped = "error|Some records skipped|Skipped 1 record(s) without an operation number.";
    const QString created = "success|Created|Created 2 work order time record(s).";
    const QString createPost = "POST " + TempTimeStack::bulkCreatePath;
    const QString sentPost = "POST " + TempTimeStack::bulkSentPath;

    QTest::newRow("nothing marked") << "only d"
                                    << QStringList{"error|Nothing to send|No processing times are marked to send."}
                                    << false << QStringList{};
    QTest::newRow("no folder stored, picker cancelled")
        << "no folder"
        << QStringList{"error|Folder required|Please choose a download folder in your profile, or select one when "
                       "prompted."}
        << false << QStringList{};
    // The file is written with zeros for the operation, but nothing is left to book. The send then
    // ends unsuccessfully without a create or a mark request.
    QTest::newRow("no operation number anywhere")
        << "only c"
        << QStringList{"success|Export complete|Saved upload.dat with 1 record(s) to %PATH%.",
                       "error|Create failed|No valid records to create. Operation number is required."}
        << true << QStringList{};
    // The file is already in place when the service refuses, so the export and skip toasts come
    // first and the file stays. The service's own message is shown before the general one, and no
    // mark request follows.
    QTest::newRow("bulk creation refused")
        << "create refused" << QStringList{exported3, skipped, "error|-|Error: Busy", sendFailed} << true
        << QStringList{createPost};
    // The answer has a success status but is a list, which the send does not accept as a result.
    // There is no service message to show, so only the general toast follows.
    QTest::newRow("bulk creation answers a list")
        << "create list" << QStringList{exported3, skipped, sendFailed} << true << QStringList{createPost};
    // The one row that gets through both requests. File and bookings exist by then, so the last
    // toast says what was done instead of using the general failure text.
    QTest::newRow("sent marks refused")
        << "sent refused"
        << QStringList{exported3, skipped, created, "error|-|Error: No",
                       "error|Update failed|Records were exported and created, but marking them as sent failed."}
        << true << QStringList{createPost, sentPost};
    // A line that does not come out at its fixed length stops the send before any file is written,
    // even though the other records are fine.
    QTest::newRow("line of another length")
        << "five-digit year" << QStringList{sendFailed} << false << QStringList{};
    const QString notWritten = "error|Send failed|Failed to export or send processing times. upload.dat could "
                               "not be written to %1: %2. Any earlier file there was left as it was; nothing was "
                               "created or marked sent.";
    // Both values go into one arg() call, which replaces %1 and %2 together, so nothing inside an
    // inserted text is taken for a place marker.
    QTest::newRow("file cannot be written")
        << "unwritable" << QStringList{notWritten.arg("%PATH%", "Is a directory")} << false << QStringList{};
    // The message names the part of the path that is in the way, not just the target file.
    QTest::newRow("folder cannot be made")
        << "folder is a file"
        << QStringList{notWritten.arg("%BLOCKER%/exports/upload.dat", "%BLOCKER% is a file, not a folder")}
        << false << QStringList{};
    QTest::newRow("flush fails") << "flush fails"
                                 << QStringList{notWritten.arg("%PATH%", "No space left on device")} << false
                                 << QStringList{};
    const QString refused = "error|Send refused|Nothing was written or marked sent: %1 record(s) cannot be booked "
                            "as they stand. Correct them, or untick them, and send again.\n";
    // Two bad records stop the whole send, and c, which could have gone out, is held back too. The
    // toast lists every refused record with its own reason and its start in local time: 07:00 UTC
    // reads 08:00 AM.
    QTest::newRow("records that cannot be booked")
        << "unbookable"
        << QStringList{refused.arg(2)
                       + "A record without a work order, Ana Ruiz (42), start 05-03-2024 08:00 AM: no work-order "
                         "number.\n"
                         "Work order 12346, Ana Ruiz (42), start 05-03-2024 12:00 PM: negative hours (-4.50)."}
        << false << QStringList{};
    // The line needs only the end time, so the export succeeds. Booking needs the start as well,
    // and the send fails before it makes a create request.
    QTest::newRow("marked row without a start time")
        << "no start"
        << QStringList{"success|Export complete|Saved upload.dat with 1 record(s) to %PATH%.", sendFailed} << true
        << QStringList{};
    QTest::newRow("fetch fails") << "fetch fails" << QStringList{"error|-|Error: Down", sendFailed} << false
                                 << QStringList{};
}

void TestWorkOrderTempTimeSend::failures()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, toasts);
    QFETCH(bool, fileWritten);
    QFETCH(QStringList, expectedFlow);

    auto &backend = m_stack->backend();
    // Starts from all four records; the branches below either replace the list or change single
    // records in place.
    m_stack->active = scenario();
    if (setup == "only d")
        m_stack->active = {scenario()[3]};
    else if (setup == "only c")
        m_stack->active = {scenario()[2]};
    else if (setup == "no folder")
        m_stack->preferences().remove("UPLOAD_DAT_DOWNLOAD_LOCATION");
    else if (setup == "create refused")
        backend.on("POST", TempTimeStack::bulkCreatePath, ScriptedResponse::json(Json{{"message", "Busy"}}, 500));
    else if (setup == "create list")
        backend.on("POST", TempTimeStack::bulkCreatePath, ScriptedResponse::json(Json::array()));
    else if (setup == "sent refused")
        backend.on("POST", TempTimeStack::bulkSentPath, ScriptedResponse::json(Json{{"message", "No"}}, 400));
    else if (setup == "unwritable")
        QVERIFY(QDir().mkpath(file())); // a folder where the file should go
    else if (setup == "folder is a file") {
        // A plain file takes the place of the parent folder, so the folder under it cannot be
        // created.
        const QString blocker = m_dir->filePath("blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        m_stack->preferences().setString("UPLOAD_DAT_DOWNLOAD_LOCATION", blocker + "/exports");
    } else if (setup == "no start") {
        Json a = scenario()[0];
        a["startTime"] = nullptr;
        m_stack->active = {a};
    } else if (setup == "five-digit year") {
        // One hour ahead of UTC this becomes 00:30 on 1 January 10000. The date then takes nine
        // characters instead of eight, and the line is 60 bytes long instead of 59.
        m_stack->active[1]["endTime"] = "9999-12-31T23:30:00Z";
    } else if (setup == "flush fails") {
        // Reports a full disk at the flush, so this path is covered even where
        // fullDiskKeepsTheEarlierFile() has to skip.
        TextFileWriter::setFlushForTests([](QFileDevice &) { return QStringLiteral("No space left on device"); });
    } else if (setup == "unbookable") {
        // Marked by hand: the under-8-hours rule marks neither.
        m_stack->active[0]["workOrderNumber"] = "";
        m_stack->active[0]["sent"] = true;
        m_stack->active[1]["hours"] = -4.5;
        m_stack->active[1]["sent"] = true;
    } else if (setup == "fetch fails")
        backend.on("POST", TempTimeStack::activePath, ScriptedResponse::json(Json{{"message", "Down"}}, 500));

    ToastRecorder recorder;
    QCOMPARE(run(m_stack->controller().saveToUploadFile(m_stack->context())).value, std::optional<bool>(false));
    // cleanup() does not touch this hook, so it is cleared here for the rows that follow.
    TextFileWriter::setFlushForTests({});
    toasts.replaceInStrings("%PATH%", file()).replaceInStrings("%BLOCKER%", m_dir->filePath("blocker"));
    QCOMPARE(recorder.lines(), toasts);
    // Asks for a regular file, because in the unwritable case a folder of that name does exist.
    QCOMPARE(QFileInfo(file()).isFile(), fileWritten);
    QCOMPARE(flowRequests(), expectedFlow);

    // An unsuccessful end keeps the prepared rows cached, marks included.
    if (setup == "sent refused") {
        // The marks must outlast the failure, so that a repeated send still picks the same three
        // records.
        for (const char *id : {"a", "b", "c"})
            QVERIFY(m_stack->controller().pipeline().editedRow(id)->sent);
    }
}

// A day's file under QSaveFile's buffer on a disk without room: the rename must not
// put a short file in place, and nothing is created or marked.
void TestWorkOrderTempTimeSend::fullDiskKeepsTheEarlierFile()
{
    SmallTmpfs disk(32);
    // Where the small disk cannot be mounted, the test is skipped with the reason instead of
    // failing.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.why()));
    const QString path = disk.path() + "/upload.dat";
    {
        // The inner scope closes the file, so its bytes are on the disk before the free space is
        // used up.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("the earlier file\n");
    }
    m_stack->preferences().setString("UPLOAD_DAT_DOWNLOAD_LOCATION", disk.path());
    // Has to follow the writing of the earlier file, which needs room itself.
    QVERIFY(disk.leaveFree(4));
    m_stack->active = scenario();

    ToastRecorder toasts;
    QCOMPARE(run(m_stack->controller().saveToUploadFile(m_stack->context())).value, std::optional<bool>(false));
    QCOMPARE(toasts.lines(),
             QStringList{"error|Send failed|Failed to export or send processing times. upload.dat could not be "
                         "written to "
                         + path
                         + ": No space left on device. Any earlier file there was left as it was; nothing was "
                           "created or marked sent."});
    QCOMPARE(readFile(path), QByteArray("the earlier file\n"));
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "upload.dat"}));
    QCOMPARE(flowRequests(), QStringList{});
}

void TestWorkOrderTempTimeSend::clockBehindTheService_data()
{
    QTest::addColumn<bool>("tickedBefore");
    QTest::addColumn<QStringList>("toasts");
    // A job with 0 hours is not marked by the under-8-hours rule, so there is nothing to send and
    // no refusal to explain.
    QTest::newRow("left to the rule") << false
                                      << QStringList{
                                             "error|Nothing to send|No processing times are marked to send."};
    // A mark set by hand is not silently dropped. The send refuses it and names the workstation's
    // clock as the thing to check, because the end came from there and not from a scan.
    QTest::newRow("ticked by hand")
        << true
        << QStringList{
               "error|Send refused|Nothing was written or marked sent: 1 record(s) cannot be booked as they "
               "stand. Correct them, or untick them, and send again.\nWork order 12345, Ana Ruiz (42), "
               "start 05-03-2024 08:00 AM: the end time 05-03-2024 07:30 AM is not after the start (the "
               "record has no end scan and took this workstation's current time as its end: check the "
               "workstation's clock and date)."};
}

// An open job (no end scan) on a workstation whose clock reads a time before its start:
// it neither goes out with 0 hours nor is marked for it.
void TestWorkOrderTempTimeSend::clockBehindTheService()
{
    QFETCH(bool, tickedBefore);
    QFETCH(QStringList, toasts);
    m_stack->active = {record(
        "a",
        {{"startTime", "2024-03-05T07:00:00Z"}, {"endTime", nullptr}, {"hours", 0.0}, {"sent", tickedBefore}})};
    auto &controller = m_stack->controller();
    // The start is 07:00 UTC, 08:00 in Berlin, so an assumed end of 07:30 lies before it. It must
    // be set before the send, which uses it for the missing end time.
    controller.setDefaultEndTime(QDateTime(QDate(2024, 3, 5), QTime(7, 30))); // local, half an hour early

    ToastRecorder recorder;
    QCOMPARE(run(controller.saveToUploadFile(m_stack->context())).value, std::optional<bool>(false));
    QCOMPARE(recorder.lines(), toasts);
    QVERIFY(!QFileInfo::exists(file()));
    QCOMPARE(flowRequests(), QStringList{});
    // A totals update may or may not be made here; if one is, it must carry the mark as it was and
    // not change it.
    for (const Json &put : m_stack->bodies("PUT", "/api/WorkOrderTempTimes/a"))
        QCOMPARE(put["sent"], Json(tickedBefore));
    // The cached entry must agree with what was sent, so a later send starts from the user's own
    // choice.
    const auto *queued = controller.pipeline().sendQueue().find("a");
    QVERIFY(queued);
    QCOMPARE(queued->sent, tickedBefore);
}

// Saving an edit books nothing; the send books the record once, as edited.
void TestWorkOrderTempTimeSend::editedRecordIsBookedOnce()
{
    m_stack->active = {scenario()[3]}; // 9 hours, not marked
    auto &controller = m_stack->controller();
    // The edit below needs a loaded row to work on, so the page is fetched first.
    const auto page = run(controller.loadMore(TLoadOptions{.page = 1, .itemsPerPage = 10}, m_stack->context()));
    QVERIFY(page.value);
    // The form shortens the job from 9 hours to 6, moves it to another work order and ticks it.
    // Each of these differs from the service's record, so the checks at the end can tell which
    // version was booked.
    TempTimeFormValues form{.workOrderNumber = "777",
                            .startDate = QDateTime(QDate(2024, 3, 5), QTime(8, 0)),
                            .endDate = QDateTime(QDate(2024, 3, 5), QTime(14, 0)),
                            .classificationId = "cls-1",
                            .classificationCode = "ASM",
                            .classificationDescription = "Assembly",
                            .hours = 6.0,
                            .sent = true};
    QVERIFY(run(controller.updateWorkOrderTempTime(form, page.value->items.at(0), m_stack->context())).value);
    QVERIFY(m_stack->bodies("POST", TempTimeStack::createPath).isEmpty());

    QCOMPARE(run(controller.saveToUploadFile(m_stack->context())).value, std::optional<bool>(true));
    QVERIFY(m_stack->bodies("POST", TempTimeStack::createPath).isEmpty());
    const QList<Json> creates = m_stack->bodies("POST", TempTimeStack::bulkCreatePath);
    QCOMPARE(creates.size(), 1);
    // One item in one request: the edited row replaces the fetched record and is not added beside
    // it.
    QCOMPARE(creates[0]["items"].size(), 1u);
    QCOMPARE(creates[0]["items"][0]["workOrderNumber"], Json("777"));
    QCOMPARE(creates[0]["items"][0]["Hours"], Json(6.0));
    // Edited times go out as the local time of the form without a zone, whereas untouched records
    // keep their UTC form.
    QCOMPARE(creates[0]["items"][0]["StartTime"], Json("2024-03-05T08:00:00.000"));
}

void TestWorkOrderTempTimeSend::oneSendAtATime()
{
    m_stack->active = scenario();
    auto &controller = m_stack->controller();
    ToastRecorder toasts;
    // A QCoro task starts running when it is called, not when it is awaited. The first send is
    // therefore already under way, waiting for its fetch, when the next line tries another.
    QCoro::Task<bool> first = controller.saveToUploadFile(m_stack->context());
    // While it waits for the service, a second send and Update Totals are refused; the
    // refused send says so (the dialog it came from closes on its answer).
    QCOMPARE(run(controller.saveToUploadFile(m_stack->context())).value, std::optional<bool>(false));
    QCOMPARE(toasts.lines(), (QStringList{"warning|Send not started|Another send or an update of the totals is "
                                          "still running. Try again when it has finished."}));
    QVERIFY(run(controller.updateTotals(m_stack->context())).error);
    // Refusing the other two must not disturb the send that is running: it still ends
    // successfully.
    QVERIFY(QCoro::waitFor(std::move(first)));
    // A single fetch and a single booking show that the refused calls never reached the service.
    QCOMPARE(m_stack->requestLines({TempTimeStack::activePath, TempTimeStack::bulkCreatePath}),
             (QStringList{"POST " + TempTimeStack::activePath, "POST " + TempTimeStack::bulkCreatePath}));
    // The refusal, then the four toasts of the one send that ran.
    QCOMPARE(toasts.lines().size(), 5);

    // Once it is over, the next one may start.
    QVERIFY(run(controller.updateTotals(m_stack->context())).value);
}

void TestWorkOrderTempTimeSend::clockChangeTimesGoOutAsTheyStand_data()
{
    QTest::addColumn<QByteArray>("zone");
    // On this date Berlin clocks jump from 02:00 to 03:00, so 02:15 and 02:45 do not exist there.
    // Converting them through the zone would shift them by an hour.
    QTest::newRow("Europe/Berlin, inside the spring-forward gap") << QByteArray("Europe/Berlin");
    // The sign in Etc names is reversed, so this is two hours ahead of UTC all year. Both times
    // exist here, and the expected output is the same as for Berlin.
    QTest::newRow("Etc/GMT-2, no gap") << QByteArray("Etc/GMT-2");
}

// Local times without a zone that a clock change skipped: the line, the totals update
// and the work-order time all carry them as written, and the record is sent.
void TestWorkOrderTempTimeSend::clockChangeTimesGoOutAsTheyStand()
{
    QFETCH(QByteArray, zone);
    // Dropped in a step of its own: assigning straight over it would construct the new zone object
    // before destroying the old one, and the old one's teardown would then run last.
    m_tz.reset();
    m_tz = std::make_unique<ScopedTimeZone>(zone.constData());
    m_stack->active = {
        record("g", {{"startTime", "2024-03-31T02:15:00"}, {"endTime", "2024-03-31T02:45:00"}, {"hours", 0.5}})};
    ToastRecorder toasts;
    QCOMPARE(run(m_stack->controller().saveToUploadFile(m_stack->context())).value, std::optional<bool>(true));

    // The end must stay 024500; a shifted time would read 034500 or 014500.
    QCOMPARE(readFile(file()), QByteArray("0000012345"
                                          "0020"
                                          "WC1 "
                                          "       "
                                          "00042"
                                          "31032024"
                                          "024500"
                                          "    "
                                          "00.5"
                                          "ASM   "
                                          "\n"));
    const auto totals = m_stack->backend().requestsTo("/api/WorkOrderTempTimes/g");
    QCOMPARE(totals.size(), 1);
    QCOMPARE(totals[0].json()["startDate"], Json("2024-03-31T02:15:00.000"));
    QCOMPARE(totals[0].json()["endDate"], Json("2024-03-31T02:45:00.000"));
    const auto created = m_stack->backend().requestsTo(TempTimeStack::bulkCreatePath);
    QCOMPARE(created.size(), 1);
    QCOMPARE(created[0].json()["items"][0]["StartTime"], Json("2024-03-31T02:15:00.000"));
    QCOMPARE(created[0].json()["items"][0]["EndTime"], Json("2024-03-31T02:45:00.000"));
    QCOMPARE(m_stack->backend().requestsTo(TempTimeStack::bulkSentPath).size(), 1);
    // Being the last toast, this shows that the send ran to its end and did not stop after the
    // booking.
    QCOMPARE(toasts.lines().last(), QString("success|Send complete|Marked 1 sent record(s) as processed."));
}

QTEST_MAIN(TestWorkOrderTempTimeSend)
#include "tst_work_order_temp_time_send.moc"
