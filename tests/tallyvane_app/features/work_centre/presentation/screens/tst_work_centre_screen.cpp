/*
 * Shows the work centre screen in a real window, taps the default switch of a row and checks the
 * request sent, the toast, the row's flag and the switch itself. The list replies and the PUT
 * reply are scripted before the screen opens, because it loads its rows from them. Switches are
 * looked up again after a wait, since the table may have rebuilt its rows in between. The last
 * test loads both tabs, as a new default in one also changes the row held by the other.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "features/work_centre/presentation/controllers/work_centre_controller.h"
#include "features/work_centre/presentation/screens/work_centre_screen.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {
// A work centre as the back end sends it. The null description is there on purpose: it must come
// back as null in the PUT body that the first test compares.
Json centre(bool isDefault, const char *id = "W-1")
{
    return Json{{"workCentreId", id},
                {"name", "Shop"},
                {"code", "S1"},
                {"description", nullptr},
                {"isDefault", isDefault}};
}

// The one switch a single-row tab shows.
TSwitch *shownSwitch(const WorkCentreScreen &screen, int content)
{
    auto *table = screen.table()->tableAt(content);
    // Null while the tab has no table, as after the loop when no switch is visible, so a
    // QTRY_VERIFY can poll this function until the row appears.
    if (!table)
        return nullptr;
    // findChildren also returns hidden switches, hence the visibility test. With several rows
    // shown this gives the first in child order, which need not be the top row.
    for (TSwitch *s : table->findChildren<TSwitch *>(QStringLiteral("defaultSwitch")))
        if (s->isVisible())
            return s;
    return nullptr;
}
} // namespace

// The default switch of a work centre row against a scripted back end.
class TestWorkCentreScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void switchSendsAndShowsTheOutcome_data();
    void switchSendsAndShowsTheOutcome();
    void secondTapWhileRunningIsIgnored();
    void aNewDefaultTurnsTheOldOneOff();

private:
    void serve(int content, bool isDefault);

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestWorkCentreScreen::initTestCase()
{
    // Waits for the start-up coroutine to end, so that no test builds a screen before the
    // application is set up.
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestWorkCentreScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    AuthTestKit::registerAgainst(*m_backend);
}

void TestWorkCentreScreen::cleanup()
{
    m_backend.reset();
    m_prefs.reset();
}

// Scripts the list requests of both tabs: the tab numbered content (0 active, 1 archive) gets the
// single row W-1 and the other an empty page. serve(1, false) thus leaves the active tab empty and
// puts W-1, not default, in the archive.
void TestWorkCentreScreen::serve(int content, bool isDefault)
{
    const Json shown = page(Json::array({centre(isDefault)}));
    const Json none = page(Json::array());
    m_backend->on("POST", "/api/WorkCentres/pagination", ScriptedResponse::json(content == 0 ? shown : none));
    m_backend->on("POST", "/api/WorkCentres/archived-pagination",
                  ScriptedResponse::json(content == 1 ? shown : none));
}

void TestWorkCentreScreen::switchSendsAndShowsTheOutcome_data()
{
    QTest::addColumn<int>("content"); // 0 active, 1 archive
    QTest::addColumn<bool>("wasDefault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shownAfter"); // the switch and the row's flag
    QTest::addColumn<QString>("toast");
    const QString on = "/api/WorkCentres/W-1/true/set-default-work-centre";
    const QString off = "/api/WorkCentres/W-1/false/set-default-work-centre";
    QTest::newRow("on") << 0 << false << 200 << on << true
                        << "success|Success|Work Centre Shop is now the default.";
    QTest::newRow("off") << 0 << true << 200 << off << false << "success|Success|Default flag removed from Shop.";
    // A failed change ends where it began: wasDefault false, a 400 reply, shownAfter false. The
    // path still carries the flag that was asked for.
    QTest::newRow("on fails") << 0 << false << 400 << on << false
                              << "error|Error|Failed to change default status.";
    QTest::newRow("off fails") << 0 << true << 400 << off << true
                               << "error|Error|Failed to change default status.";
    QTest::newRow("archived on") << 1 << false << 200 << on << true
                                 << "success|Success|Work Centre Shop is now the default.";
}

// A tap sends the row as shown with the new flag; the row becomes what the service
// stored, and a failed request puts the switch back where the row has it.
void TestWorkCentreScreen::switchSendsAndShowsTheOutcome()
{
    QFETCH(int, content);
    QFETCH(bool, wasDefault);
    QFETCH(int, status);
    QFETCH(QString, path);
    QFETCH(bool, shownAfter);
    QFETCH(QString, toast);
    serve(content, wasDefault);
    // The good reply carries the opposite of the starting flag, as the stored row would. The
    // refusal says "refused", yet the toast expected in the table is the general failure text.
    m_backend->on("PUT", path,
                  status == 200 ? ScriptedResponse::json(centre(!wasDefault))
                                : ScriptedResponse::json(Json{{"errors", {"refused"}}}, status));

    WorkCentreScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The tab must be current before its switch is looked for, as shownSwitch accepts visible ones
    // alone.
    screen.table()->setCurrentTab(content);
    auto *list = content ? screen.archiveList() : screen.activeList();
    QTRY_COMPARE(keys(*list), QStringList{"W-1"});
    QTRY_VERIFY(shownSwitch(screen, content));
    QCOMPARE(shownSwitch(screen, content)->isOn(), wasDefault);
    ToastRecorder toasts;

    click(shownSwitch(screen, content));
    QTRY_COMPARE(m_backend->requestsTo(path).size(), 1);
    // Compared as text, so the key order counts as well. The id and the new flag travel in the
    // path and are absent from the body.
    QCOMPARE(QString::fromStdString(m_backend->requestsTo(path).first().json().dump()),
             QStringLiteral(R"({"name":"Shop","description":null,"code":"S1"})"));
    QTRY_VERIFY(toasts.lines().contains(toast));
    settle();
    QCOMPARE(list->flatItems().first().isDefault, shownAfter);
    // Looked up anew: the switch that was clicked may have been freed with its row when the reply
    // came in.
    TSwitch *toggle = shownSwitch(screen, content);
    QVERIFY(toggle);
    QCOMPARE(toggle->isOn(), shownAfter);
    QVERIFY(!toggle->isDisabled());
}

// While the request runs the switch is locked, so neither a tap nor a key sends again.
void TestWorkCentreScreen::secondTapWhileRunningIsIgnored()
{
    serve(0, false);
    const QString path = "/api/WorkCentres/W-1/true/set-default-work-centre";
    ScriptedResponse slow = ScriptedResponse::json(centre(true));
    // Holds the reply back for 400 ms, which is the time the second tap and the key press have to
    // arrive while the first request still runs.
    slow.delayMs = 400;
    m_backend->on("PUT", path, slow);

    WorkCentreScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // A slow run builds the rows again while the page settles, freeing the switch first
    // shown: each step asks for the switch shown now.
    QTRY_VERIFY(shownSwitch(screen, 0));
    click(shownSwitch(screen, 0));
    // The click only starts the change; waiting for the controller's mark makes sure that the lock
    // is tested during the request and not before it.
    QTRY_VERIFY(screen.controller()->isSettingDefault("W-1"));
    settle();
    QVERIFY(shownSwitch(screen, 0)->isDisabled());
    // The switch shows the requested state before the reply is in, so a tap that got through here
    // would ask for "off".
    QVERIFY(shownSwitch(screen, 0)->isOn());
    click(shownSwitch(screen, 0));
    QTest::keyClick(shownSwitch(screen, 0), Qt::Key_Space);
    QVERIFY(shownSwitch(screen, 0)->isOn());

    QTRY_VERIFY(!screen.controller()->isSettingDefault("W-1"));
    settle();
    // Counted after the first request has ended and the page has settled, so that a second one
    // sent late would be seen too.
    QCOMPARE(m_backend->requestsTo(path).size(), 1);
    QVERIFY(shownSwitch(screen, 0)->isOn());
    QVERIFY(!shownSwitch(screen, 0)->isDisabled());
}

// One default: the row it took over from shows its switch off without a new load.
void TestWorkCentreScreen::aNewDefaultTurnsTheOldOneOff()
{
    // Three rows in two tabs: W-1 is off and W-2 on in the active list, W-3 on in the archive.
    // Making W-1 the default has to clear both others, though the PUT reply describes W-1 alone.
    m_backend->on("POST", "/api/WorkCentres/pagination",
                  ScriptedResponse::json(page(Json::array({centre(false, "W-1"), centre(true, "W-2")}))));
    m_backend->on("POST", "/api/WorkCentres/archived-pagination",
                  ScriptedResponse::json(page(Json::array({centre(true, "W-3")}))));
    const QString path = "/api/WorkCentres/W-1/true/set-default-work-centre";
    m_backend->on("PUT", path, ScriptedResponse::json(centre(true, "W-1")));

    WorkCentreScreen screen;
    screen.resize(1280, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // The archive is opened first so that W-3 is already loaded when the default moves; its flag
    // is checked at the end without another visit.
    screen.table()->setCurrentTab(1);
    QTRY_COMPARE(keys(*screen.archiveList()), QStringList{"W-3"});
    screen.table()->setCurrentTab(0);
    QTRY_COMPARE(keys(*screen.activeList()), (QStringList{"W-1", "W-2"}));
    // The shown switches from the top row down.
    const auto shown = [&screen] {
        QWidget *table = screen.table()->tableAt(0);
        QList<TSwitch *> found;
        for (TSwitch *s : table->findChildren<TSwitch *>(QStringLiteral("defaultSwitch")))
            if (s->isVisible())
                found.append(s);
        // Child order says nothing about the place on screen, so the switches are sorted by their
        // y position, mapped to the table because each one's own position is relative to its
        // parent.
        std::sort(found.begin(), found.end(), [table](TSwitch *a, TSwitch *b) {
            return a->mapTo(table, QPoint()).y() < b->mapTo(table, QPoint()).y();
        });
        return found;
    };
    // Collects the switches on each call, so the waits below read current widgets and hold no
    // pointer across a rebuild.
    const auto switches = [&shown] {
        QList<bool> on;
        for (TSwitch *s : shown())
            on.append(s->isOn());
        return on;
    };
    QTRY_COMPARE(switches(), (QList<bool>{false, true}));
    // Taken once both lists are in. The tap may add one line to it, the PUT; a reload of either
    // list would make the final count too high.
    const auto reloads = m_backend->requestLines().size();

    click(shown().first());
    QTRY_COMPARE(m_backend->requestsTo(path).size(), 1);
    QTRY_COMPARE(switches(), (QList<bool>{true, false}));
    QCOMPARE(screen.activeList()->flatItems().at(1).isDefault, false);
    // W-3 sits in the tab that is not shown, so its list is asked directly rather than through a
    // switch.
    QCOMPARE(screen.archiveList()->flatItems().first().isDefault, false);
    QCOMPARE(m_backend->requestLines().size(), reloads + 1);
}

QTEST_MAIN(TestWorkCentreScreen)
#include "tst_work_centre_screen.moc"
