/*
 * Drives the work-order times screen from scripted HTTP answers through to the text that ends up
 * on it. For each test, init builds a back end and a fixture bound to it, and the test scripts its
 * answers before opening the screen, since opening is what sends the request. Loading is
 * asynchronous, so the first check after a load polls, and later checks rely on the rows it waited
 * for.
 */
#include "support/widgets/screen_fixture.h"

#include "features/work_order_times/presentation/screens/work_order_time_screen.h"

#include <QtTest>

namespace {
using namespace ScreenTest;
using Json = nlohmann::ordered_json;
const QString activePath = QStringLiteral("/api/WorkOrderTimes/pagination");
const QString archivedPath = QStringLiteral("/api/WorkOrderTimes/archived-pagination");

// The work centre is fixed at "Shop", so the refresh test can change that one field and search for
// the old text.
Json time(const std::string &id, const std::string &workOrder)
{
    return Json{{"timeId", id},
                {"workOrderId", "wo-1"},
                {"userName", "ann"},
                {"workOrderNumber", workOrder},
                {"workCenterName", "Shop"},
                {"startTime", "2024-06-03T08:00:00Z"},
                {"endTime", "2024-06-03T15:30:00Z"}};
}

} // namespace

// The work-order times page against a scripted back end: the times it loads on opening
// end up as rows on screen.
class TestWorkOrderTimeScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheActiveTimes();
    void aRefreshShowsTheChangedFieldsOfAShownTime();

private:
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<ScreenFixture> m_fixture;
};

void TestWorkOrderTimeScreen::initTestCase()
{
    ScreenFixture::initializeApp();
}

void TestWorkOrderTimeScreen::init()
{
    m_backend = std::make_unique<TestBackend>();
    m_fixture = std::make_unique<ScreenFixture>(*m_backend);
}

void TestWorkOrderTimeScreen::cleanup()
{
    // The fixture was built on a reference to the back end, so it goes first.
    m_fixture.reset();
    m_backend.reset();
}

void TestWorkOrderTimeScreen::showsTheActiveTimes()
{
    m_backend->on(
        "POST", activePath,
        ScriptedResponse::json(RecordScreenKit::page(Json::array({time("t1", "WO-111"), time("t2", "WO-222")}))));
    m_backend->on("POST", archivedPath,
                  ScriptedResponse::json(RecordScreenKit::page(Json::array({time("t9", "WO-999")}))));

    WorkOrderTimeScreen &screen = m_fixture->open<WorkOrderTimeScreen>();

    // Two rows, not three: the archived answer's t9 must not be counted in the active list.
    QTRY_COMPARE(screen.activeList()->flatItems().size(), 2);
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("WO-222")));
    QVERIFY(!showsText(screen, QStringLiteral("WO-999"))); // archived rows stay on their tab
}

// Rows compare by their record's keys, and the list kept the shown row of an answer whose
// time had another work centre.
void TestWorkOrderTimeScreen::aRefreshShowsTheChangedFieldsOfAShownTime()
{
    m_backend->on("POST", activePath,
                  ScriptedResponse::json(RecordScreenKit::page(Json::array({time("t1", "WO-111")}))));
    WorkOrderTimeScreen &screen = m_fixture->open<WorkOrderTimeScreen>();
    QTRY_VERIFY(showsText(screen, QStringLiteral("Shop")));

    Json moved = time("t1", "WO-111");
    moved["workCenterName"] = "Yard";
    // The id and work order stay the same, so the new row counts as equal to the shown one and
    // only the work centre tells them apart.
    m_backend->on("POST", activePath, ScriptedResponse::json(RecordScreenKit::page(Json::array({moved}))));
    screen.activeList()->handleRefresh();
    QTRY_VERIFY(showsText(screen, QStringLiteral("Yard")));
    QVERIFY(!showsText(screen, QStringLiteral("Shop")));
}

QTEST_MAIN(TestWorkOrderTimeScreen)
#include "tst_work_order_time_screen.moc"
