/*
 * Opens the processing-times screen over a scripted back end and checks that both work orders of
 * the active list reach the display. initTestCase() starts the app once; init() then builds fresh
 * preferences and a fresh back end and registers authentication against it for each test. The test
 * scripts both list answers before it creates the screen, then polls, because rows arrive
 * asynchronously.
 */
#include "tallyvane_app/features/authentication/auth_test_kit.h"
#include "temp_time_test_support.h"

#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <QLabel>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
using Json = nlohmann::ordered_json;
const QString activePath = QStringLiteral("/api/WorkOrderTempTimes/pagination");
const QString convertedPath = QStringLiteral("/api/WorkOrderTempTimes/pagination/converted-temp-times");

// Labels must match the whole text. Visibility is judged relative to root, so text on a hidden tab
// or panel inside the screen does not count.
bool showsText(const QWidget &root, const QString &text)
{
    for (const QLabel *label : root.findChildren<QLabel *>()) {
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

// The processing-times page against a scripted back end: the lists it loads on opening
// end up as rows on screen.
class TestWorkOrderTempTimeScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheActiveRows();

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestWorkOrderTempTimeScreen::initTestCase()
{
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestWorkOrderTempTimeScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
}

void TestWorkOrderTempTimeScreen::cleanup()
{
    // Torn down in the reverse of the order in init(). The screen is a local of the test, so it is
    // already gone by now.
    m_backend.reset();
    m_prefs.reset();
}

void TestWorkOrderTempTimeScreen::showsTheActiveRows()
{
    const Json items = Json::array({TempTimeTest::record("t1", {{"workOrderNumber", "WO-111"}}),
                                    TempTimeTest::record("t2", {{"workOrderNumber", "WO-222"}})});
    m_backend->on("POST", activePath, ScriptedResponse::json(TempTimeTest::page(items, 1, false)));
    // The converted list is answered empty, so both work orders looked for below can only come
    // from the active list.
    m_backend->on("POST", convertedPath, ScriptedResponse::json(TempTimeTest::page(Json::array(), 1, false)));

    WorkOrderTempTimeScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    QTRY_COMPARE(screen.activeList()->flatItems().size(), 2);
    // The list model can hold its items before the row widgets exist, so the text is polled for
    // separately.
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("WO-222")));
}

QTEST_MAIN(TestWorkOrderTempTimeScreen)
#include "tst_work_order_temp_time_screen.moc"
