/*
 * Drives a real WorkOrderTimeScreen against canned HTTP replies and checks which rows reach its
 * visible widgets. The appearance state is prepared once for the whole run, while preferences and
 * back end are made anew around the test. Replies have to be scripted before the screen is opened,
 * because opening it starts the loading; the checks then poll until rows arrive.
 */
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "features/work_order_times/presentation/screens/work_order_time_screen.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <QLabel>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace {
using Json = nlohmann::ordered_json;
const QString activePath = QStringLiteral("/api/WorkOrderTimes/pagination");
const QString archivedPath = QStringLiteral("/api/WorkOrderTimes/archived-pagination");

Json time(const std::string &id, const std::string &workOrder)
{
    // Only the id and the work order number vary, so a row can be recognised by its number alone.
    return Json{{"timeId", id},
                {"workOrderId", "wo-1"},
                {"userName", "ann"},
                {"workOrderNumber", workOrder},
                {"workCenterName", "Shop"},
                {"startTime", "2024-06-03T08:00:00Z"},
                {"endTime", "2024-06-03T15:30:00Z"}};
}

Json onePage(const Json &items)
{
    return Json{{"items", items},           {"pageNumber", 1},     {"totalPages", 1}, {"totalCount", items.size()},
                {"hasPreviousPage", false}, {"hasNextPage", false}};
}

bool showsText(const QWidget &root, const QString &text)
{
    for (const QLabel *label : root.findChildren<QLabel *>()) {
        // isVisibleTo() does not need root itself to be on screen, but it is false for a child
        // under a hidden parent, so text on a tab that is not current does not count.
        if (label->isVisibleTo(&root) && label->text() == text)
            return true;
    }
    // Table rows paint their text cells.
    for (const TTableCellsRow *row : root.findChildren<TTableCellsRow *>()) {
        if (row->isVisibleTo(&root) && row->texts().contains(text))
            return true;
    }
    return false;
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

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestWorkOrderTimeScreen::initTestCase()
{
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestWorkOrderTimeScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
}

void TestWorkOrderTimeScreen::cleanup()
{
    // Freed here because the assignments in init() build the new object before dropping the old
    // one, which would let two exist at once.
    m_backend.reset();
    m_prefs.reset();
}

void TestWorkOrderTimeScreen::showsTheActiveTimes()
{
    m_backend->on("POST", activePath,
                  ScriptedResponse::json(onePage(Json::array({time("t1", "WO-111"), time("t2", "WO-222")}))));
    // WO-999 is offered to the archived list alone, so seeing it would mean the wrong rows are in
    // view.
    m_backend->on("POST", archivedPath, ScriptedResponse::json(onePage(Json::array({time("t9", "WO-999")}))));

    WorkOrderTimeScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    // Retries while the event loop runs, since the reply is delivered asynchronously.
    QTRY_COMPARE(screen.activeList()->flatItems().size(), 2);
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("WO-222")));
    QVERIFY(!showsText(screen, QStringLiteral("WO-999"))); // archived rows stay on their tab
}

QTEST_MAIN(TestWorkOrderTimeScreen)
#include "tst_work_order_time_screen.moc"
