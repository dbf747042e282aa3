/*
 * Runs the raw-times screen against a scripted back end that keeps its scans in a list the tests
 * own. Loading reads that list and a DELETE removes from it, so the list shown after a delete
 * comes from a real reload. The back end lives as long as the test class, while each test or data
 * row gets fresh scans, an empty request log and a new screen. The tests then compare rows, alert
 * text, toasts and the number of requests made.
 */
#include "support/widgets/screen_fixture.h"

#include "core/clients/api_client.h"
#include "features/work_order_temp_times/presentation/screens/raw_times_screen.h"
#include "injection_container.h"
#include "qo_widgets/widgets/alert/t_alert.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "support/event_loop_idle.h"

#include <QLabel>
#include <QtTest>

namespace {
using namespace ScreenTest;
using Json = nlohmann::ordered_json;
// This path also starts with the delete prefix below, so the prefix alone does not identify a
// deletion; the fallback handler checks the method too.
const QString pagePath = QStringLiteral("/api/WorkOrderTempTimes/raw-times/pagination");
const QString deletePrefix = QStringLiteral("/api/WorkOrderTempTimes/raw-times/");

Json scan(const char *id, const char *workOrder)
{
    Json json{{"readerNumber", "R1"},
              {"firstName", "Ana"},
              {"lastName", "Ruiz"},
              {"workOrderNumber", workOrder},
              {"operatorNumber", nullptr},
              {"time", "2024-05-01T06:30:00Z"},
              {"type", "IN"}};
    // A null id leaves the key out altogether instead of sending a JSON null, which gives a scan
    // that has no record id.
    if (id)
        json["tempTimeId"] = id;
    return json;
}

QStringList alertLines(QWidget *window)
{
    QStringList lines;
    // With no alert shown the list stays empty, so callers wait for the alert before reading its
    // lines.
    if (TAlert *alert = TAlertService::shownAlert(window))
        for (QLabel *label : alert->findChildren<QLabel *>())
            lines << label->text();
    return lines;
}

QStringList shownKeys(const RawTimesScreen &screen)
{
    QStringList keys;
    for (const auto &item : screen.list()->state().displayItems)
        keys << item.key();
    return keys;
}
} // namespace

// The raw-times page against a scripted back end: the scans it lists and the deletion
// of one after the user confirms it.
class TestRawTimesScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheLoadedScans();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void scanWithoutRecordIdCannotBeDeleted();

private:
    TestBackend m_backend;
    QList<Json> m_scans;
    // When set, this answers the DELETE in place of the normal removal.
    std::optional<ScriptedResponse> m_deleteReply;
    std::unique_ptr<ScreenFixture> m_fixture;
};

void TestRawTimesScreen::initTestCase()
{
    ScreenFixture::initializeApp();
    // The handler reads m_scans when a request arrives, so a test may replace the list before
    // opening the screen without registering the route again.
    m_backend.on("POST", pagePath, [this](const ReceivedRequest &) {
        return ScriptedResponse::json(RecordScreenKit::page(m_scans));
    });
    // The service forgets a deleted scan, so the reload after a delete shows it gone.
    m_backend.setFallback([this](const ReceivedRequest &request) {
        if (request.method != "DELETE" || !request.path.startsWith(deletePrefix))
            return ScriptedResponse::json(Json::object(), 404);
        // A scripted refusal returns before the removal, so the scan is still there afterwards.
        if (m_deleteReply)
            return *m_deleteReply;
        // What follows the prefix is the id: ".../raw-times/r1" gives "r1".
        const std::string id = request.path.mid(deletePrefix.size()).toStdString();
        // The empty default lets a scan without a tempTimeId be compared without throwing.
        m_scans.removeIf([&id](const Json &s) { return s.value("tempTimeId", std::string()) == id; });
        return ScriptedResponse::empty(204);
    });
}

void TestRawTimesScreen::init()
{
    // The back end outlives each test, so its log and the scripted reply are reset here, before
    // the new screen can send anything.
    m_backend.clearRequests();
    m_scans = {scan("r1", "WO-111"), scan("r2", "WO-222")};
    m_deleteReply.reset();
    m_fixture = std::make_unique<ScreenFixture>(m_backend);
}

void TestRawTimesScreen::cleanup()
{
    m_fixture.reset();
}

void TestRawTimesScreen::showsTheLoadedScans()
{
    RawTimesScreen &screen = m_fixture->open<RawTimesScreen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"r1", "r2"}));
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("Ana Ruiz")));
    QVERIFY(showsText(screen, QStringLiteral("01-05-2024 06:30 AM"))); // as stored, not local
}

void TestRawTimesScreen::deleteAsksFirst_data()
{
    // Each row gives the button pressed, whether the service refuses, how many DELETE requests are
    // expected, the keys left in the list and the toast as "kind|title|text".
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("serviceRefuses");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("toast"); // empty: none
    QTest::newRow("confirmed") << "Delete" << false << 1 << QStringList{"r2"}
                               << "success|Deleted|Raw time deleted.";
    QTest::newRow("cancelled") << "Cancel" << false << 0 << QStringList{"r1", "r2"} << QString();
    QTest::newRow("confirmed, service refuses")
        << "Delete" << true << 1 << QStringList{"r1", "r2"} << "error|Delete failed|Failed to delete raw time.";
}

void TestRawTimesScreen::deleteAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, serviceRefuses);
    QFETCH(int, deletes);
    QFETCH(QStringList, left);
    QFETCH(QString, toast);
    // The refusal is scripted before the click, so that the confirmed delete meets it.
    if (serviceRefuses)
        m_deleteReply = ScriptedResponse::json(Json{{"message", "locked"}}, 500);
    RawTimesScreen &screen = m_fixture->open<RawTimesScreen>();
    QTRY_COMPARE(shownKeys(screen), (QStringList{"r1", "r2"}));
    // Counted once the first load has arrived, so a later reload shows up as exactly one more
    // request.
    const qsizetype pagesBefore = m_backend.requestsTo(pagePath).size();

    QTest::mouseClick(rowAction(&screen, "r1", "Delete"), Qt::LeftButton);
    QTRY_VERIFY(TAlertService::shownAlert(&screen));
    const QStringList lines = alertLines(&screen);
    QVERIFY(lines.contains("Delete raw time?"));
    QVERIFY(lines.contains("Are you sure you want to delete this raw time record?"));
    QVERIFY(lines.filter("Op.: ").first().endsWith(QStringLiteral("—"))); // no operator number
    QVERIFY(lines.filter("Work Order: ").first().endsWith(QStringLiteral("WO-111")));
    // The detail lines in the program's 13 px text, not a 13 pt one a third larger.
    for (QLabel *label : TAlertService::shownAlert(&screen)->findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral(": </span>")))
            QVERIFY2(label->font().pixelSize() == 13, qPrintable(label->text()));
    // Drops the toasts so far, leaving only those caused by the answer to the alert.
    m_fixture->toasts().clear();

    RecordScreenKit::answerAlert(&screen, answer == QLatin1String("Delete"));
    QTRY_VERIFY(!TAlertService::shownAlert(&screen));
    // For the cancelled row the expected count is 0, so this passes at once without waiting.
    QTRY_COMPARE(m_backend.requestsTo(deletePrefix + "r1").size(), deletes);
    if (!toast.isEmpty())
        QTRY_VERIFY2(m_fixture->toasts().lines().contains(toast),
                     qPrintable(m_fixture->toasts().lines().join('\n')));
    QTRY_COMPARE(shownKeys(screen), left);
    if (deletes && !serviceRefuses) {
        // The removal and the reload are counted separately: the row may vanish before the new
        // page request is logged, hence the second look at the keys afterwards.
        QTRY_COMPARE(m_backend.requestsTo(pagePath).size(), pagesBefore + 1); // reloaded after the delete
        QCOMPARE(shownKeys(screen), left);
    } else {
        // That something did not happen cannot be polled for. Waiting until the screen and the API
        // client are idle makes the counts below final.
        QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
        QCOMPARE(m_backend.requestsTo(pagePath).size(), pagesBefore);
        QVERIFY(!m_fixture->toasts().lines().contains("success|Deleted|Raw time deleted."));
    }
}

void TestRawTimesScreen::scanWithoutRecordIdCannotBeDeleted()
{
    m_scans = {scan(nullptr, "WO-111")};
    RawTimesScreen &screen = m_fixture->open<RawTimesScreen>();
    QTRY_COMPARE(shownKeys(screen).size(), 1);
    m_fixture->toasts().clear();

    // The scan has no id of its own, so the row is found by whatever key the screen gave it.
    QTest::mouseClick(rowAction(&screen, shownKeys(screen).first(), "Delete"), Qt::LeftButton);
    QTRY_COMPARE(m_fixture->toasts().lines(),
                 QStringList{"error|Delete failed|Cannot delete: missing record id."});
    // The missing id is noticed before the question is asked: there is an error toast but no
    // alert, and no DELETE is sent.
    QVERIFY(!TAlertService::shownAlert(&screen));
    for (const ReceivedRequest &request : m_backend.requests())
        QVERIFY(request.method != "DELETE");
}

QTEST_MAIN(TestRawTimesScreen)
#include "tst_raw_times_screen.moc"
