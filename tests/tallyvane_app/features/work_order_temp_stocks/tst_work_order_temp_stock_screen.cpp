/*
 * Puts the real page widget on a scripted service and waits until two loaded stocks are in its
 * list and on screen. Preferences and server are new for each test, and authentication is
 * registered against that server before the page is built. Text is then looked up in labels and in
 * painted table rows alike.
 */
#include "tallyvane_app/features/authentication/auth_test_kit.h"
#include "temp_stock_test_env.h"

#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"
#include "support/test_fixtures.h"

#include <QLabel>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
bool showsText(const QWidget &root, const QString &text)
{
    // Visibility is judged relative to the root, so a label hidden inside the page does not count
    // even if its text matches.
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

// The processing-stocks page against a scripted back end: the stocks it loads on
// opening end up as rows on screen.
class TestWorkOrderTempStockScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheActiveStocks();

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TempStockTest::StockServer> m_server;
};

void TestWorkOrderTempStockScreen::initTestCase()
{
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestWorkOrderTempStockScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_server = std::make_unique<TempStockTest::StockServer>();
    AuthTestKit::registerAgainst(m_server->backend());
}

void TestWorkOrderTempStockScreen::cleanup()
{
    // Taken down in the reverse order of init(): the server goes while the preferences still
    // exist.
    m_server.reset();
    m_prefs.reset();
}

void TestWorkOrderTempStockScreen::showsTheActiveStocks()
{
    m_server->active = {TempStockTest::stock("s1", {{"workOrderNumber", "WO-111"}}),
                        TempStockTest::stock("s2", {{"workOrderNumber", "WO-222"}})};

    WorkOrderTempStockScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    // The page loads without blocking the test, so the list size is polled. Painting may follow
    // later, hence the second polled check; once WO-111 shows, WO-222 must be there without
    // further waiting.
    QTRY_COMPARE(screen.activeList()->flatItems().size(), 2);
    QTRY_VERIFY(showsText(screen, QStringLiteral("WO-111")));
    QVERIFY(showsText(screen, QStringLiteral("WO-222")));
}

QTEST_MAIN(TestWorkOrderTempStockScreen)
#include "tst_work_order_temp_stock_screen.moc"
