/*
 * Drives the classification, work centre, trades person and reader pages through clicks and
 * typing, and checks both the requests that reach a scripted back end and the rows left in the
 * lists. Each test looks up the probe of its feature for paths and a sample record, scripts the
 * answers first and then hands a check to onScreen(), since a page may ask for its lists as soon
 * as it is shown. The app is wired up once, while preferences and back end are renewed for each
 * data row. The row-action tests count requests after loading, so later checks measure what the
 * action itself caused.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/clients/api_client.h"
#include "features/classification/presentation/controllers/classification_controller.h"
#include "features/classification/presentation/screens/classification_screen.h"
#include "features/reader/presentation/controllers/reader_controller.h"
#include "features/reader/presentation/screens/reader_screen.h"
#include "features/route/record_lookups.h"
#include "features/trades_person/presentation/controllers/trades_person_controller.h"
#include "features/trades_person/presentation/screens/trades_person_screen.h"
#include "features/work_centre/presentation/screens/work_centre_screen.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "support/event_loop_idle.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {

// Calls `check` with the feature's page, shown at desktop size.
template<typename Check>
void onScreen(const QString &feature, Check check)
{
    // Takes ownership of the page, so it is destroyed when the lambda returns, before cleanup()
    // drops the back end. A failed QVERIFY leaves just this lambda: `check` is then not called,
    // though the test is still marked failed.
    const auto run = [&check](auto *screen) {
        std::unique_ptr<std::remove_pointer_t<decltype(screen)>> owned(screen);
        screen->resize(1280, 800);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        check(*screen);
    };
    if (feature == QLatin1String("classification"))
        run(new ClassificationScreen(sl().get<ClassificationController>()));
    else if (feature == QLatin1String("work centre"))
        run(new WorkCentreScreen);
    else if (feature == QLatin1String("trades person"))
        run(new TradesPersonScreen(sl().get<TradesPersonController>()));
    else if (feature == QLatin1String("reader"))
        run(new ReaderScreen(sl().get<ReaderController>()));
    else
        QFAIL("no such page");
}

// These names fill the "feature" column, are the key for recordFeatureProbe() and select the
// branch in onScreen(), so a new one has to be known in both places, or the page lookup ends in
// QFAIL.
const QStringList features{QStringLiteral("classification"), QStringLiteral("work centre"),
                           QStringLiteral("trades person"), QStringLiteral("reader")};

} // namespace

// The four reference-data pages against a scripted back end: what every one of them
// shares, case by case over the four.
class TestRecordScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowActionsAskThenUpdateTheirList_data();
    void rowActionsAskThenUpdateTheirList();
    void rowWithoutIdSendsNothing_data();
    void rowWithoutIdSendsNothing();
    void createAndEditInPlace_data();
    void createAndEditInPlace();
    void aReloadKeepsTheControlsOfTheRowsItLeavesAlone_data();
    void aReloadKeepsTheControlsOfTheRowsItLeavesAlone();

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestRecordScreens::initTestCase()
{
    // Done once for the whole run; waitFor spins the event loop until the start-up coroutine ends,
    // so init() meets a service container that is already set up.
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestRecordScreens::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    // The back end must exist before it is registered here, and this comes before a test takes its
    // controllers from sl().
    AuthTestKit::registerAgainst(*m_backend);
    bindRecordLookups(sl());
}

void TestRecordScreens::cleanup()
{
    m_backend.reset();
    m_prefs.reset();
}

void TestRecordScreens::rowActionsAskThenUpdateTheirList_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("outcome"); // "done", "failed", "cancelled"
    // 4 features by 3 actions by 3 outcomes give 36 rows, with names like "reader Restore failed".
    for (const QString &feature : features)
        for (const char *action : {"Archive", "Restore", "Delete"})
            for (const char *outcome : {"done", "failed", "cancelled"})
                QTest::addRow("%s %s %s", qPrintable(feature), action, outcome)
                    << feature << QString::fromLatin1(action) << QString::fromLatin1(outcome);
}

// Archive on the active tab, Restore and Delete on the archive tab: each asks first,
// sends one request for the row, and only a success takes the row off the list it was
// shown in, without asking the server again.
void TestRecordScreens::rowActionsAskThenUpdateTheirList()
{
    QFETCH(QString, feature);
    QFETCH(QString, action);
    QFETCH(QString, outcome);
    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    // Restore and Delete work on R-9, the one archived row. Archive works on R-1, the first of two
    // active rows, so R-2 must be left standing.
    const bool archiveTab = action != QLatin1String("Archive");
    const QString id = archiveTab ? QStringLiteral("R-9") : QStringLiteral("R-1");
    m_backend->on(
        "POST", probe.base + "/pagination",
        ScriptedResponse::json(page(Json::array({withId(probe.record, "R-1"), withId(probe.record, "R-2")}))));
    m_backend->on("POST", probe.base + "/archived-pagination",
                  ScriptedResponse::json(page(Json::array({withId(probe.record, "R-9")}))));

    QString method = "GET";
    QString path;
    ScriptedResponse ok = ScriptedResponse::text("done");
    QString toast;
    if (action == QLatin1String("Archive")) {
        path = probe.base + '/' + probe.archiveSegment + '/' + id;
        toast = probe.noun + " archived.";
    } else if (action == QLatin1String("Restore")) {
        path = probe.base + '/' + probe.unarchiveSegment + '/' + id;
        // The restore answer carries the record itself, while Archive and Delete keep the plain
        // text set above.
        ok = ScriptedResponse::json(withId(probe.record, id.toStdString()));
        toast = probe.noun + " unarchived.";
    } else {
        method = "DELETE";
        path = probe.base + '/' + id;
        toast = probe.noun + " deleted.";
    }
    // A cancelled row is scripted to succeed too, so a request sent by mistake would be answered
    // as a success and not be hidden behind an error.
    m_backend->on(method.toLatin1(), path,
                  outcome == QLatin1String("failed") ? ScriptedResponse::json(Json{{"errors", {"refused"}}}, 400)
                                                     : ok);

    onScreen(feature, [&](auto &screen) {
        auto *list = archiveTab ? screen.archiveList() : screen.activeList();
        if (archiveTab)
            screen.table()->setCurrentTab(1);
        // Wait for the row before taking the snapshots below; with a list still loading, `before`
        // and `pagesAsked` could be too small.
        QTRY_COMPARE(keys(*list).contains(id), true);
        const QStringList before = keys(*list);
        const int pagesAsked = int(m_backend->requests().size());
        ToastRecorder toasts;

        click(rowButton(screen, archiveTab ? 1 : 0, id, action));
        answerAlert(&screen, outcome != QLatin1String("cancelled"));

        if (outcome == QLatin1String("cancelled")) {
            // A cancelled question gives nothing to wait for, so the page and the API client are
            // left to go idle before the count can show that no request went out.
            QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
            QCOMPARE(m_backend->requests().size(), pagesAsked);
            QCOMPARE(keys(*list), before);
            return;
        }
        // A record restored belongs on the Active tab, which was shown before: it asks again.
        const int asksAgain = outcome == QLatin1String("done") && action == QLatin1String("Restore") ? 1 : 0;
        // With 2 requests before the click, for instance, a successful Restore ends at 2 + 1 + 1 =
        // 4, and the other cases that send end at 2 + 1 = 3.
        QTRY_COMPARE(m_backend->requests().size(), pagesAsked + 1 + asksAgain);
        // Cuts off the loading requests, so first() is the action and last() the refetch that a
        // restore sets off.
        const QStringList asked = m_backend->requestLines().mid(pagesAsked);
        QCOMPARE(asked.first(), method + ' ' + path);
        if (asksAgain)
            QCOMPARE(asked.last(), "POST " + probe.base + "/pagination");
        if (outcome == QLatin1String("done")) {
            QTRY_VERIFY(!keys(*list).contains(id));
            // Exactly one row goes: Archive takes the list from 2 to 1, Restore and Delete take
            // theirs from 1 to 0.
            QCOMPARE(keys(*list).size(), before.size() - 1);
            QVERIFY(toasts.lines().contains("success|Success|" + toast));
        } else {
            settle();
            QCOMPARE(keys(*list), before);
            // A failure may raise toasts of another kind; just a success line is ruled out.
            for (const QString &line : toasts.lines())
                QVERIFY2(!line.startsWith(QLatin1String("success")), qPrintable(line));
        }
        // The wait above stopped at the first moment the count matched, so it is compared again
        // after settling to catch a late extra request.
        settle();
        QCOMPARE(m_backend->requests().size(), pagesAsked + 1 + asksAgain); // nothing more fetched
    });
}

void TestRecordScreens::rowWithoutIdSendsNothing_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("action");
    // Only trades persons and readers may come without an id.
    for (const char *feature : {"trades person", "reader"})
        for (const char *action : {"Archive", "Restore", "Delete"})
            QTest::addRow("%s %s", feature, action) << QString::fromLatin1(feature) << QString::fromLatin1(action);
}

// An empty id would address the whole collection: the row stays and no request goes.
void TestRecordScreens::rowWithoutIdSendsNothing()
{
    QFETCH(QString, feature);
    QFETCH(QString, action);
    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    Json record = probe.record;
    // Drops the first key of the sample record, which has to be its id for this test to mean
    // anything; a probe with another key order would lose a different field.
    record.erase(record.begin().key());
    const QString paging = action == QLatin1String("Archive") ? "/pagination" : "/archived-pagination";
    m_backend->on("POST", probe.base + paging, ScriptedResponse::json(page(Json::array({record}))));
    // Whatever is not scripted gets a success answer, so a request sent by mistake is not refused
    // and still shows in the count below. The paging of the other tab, if asked for, receives this
    // text too.
    m_backend->setFallback([](const ReceivedRequest &) { return ScriptedResponse::text("done"); });

    onScreen(feature, [&](auto &screen) {
        const int content = action == QLatin1String("Archive") ? 0 : 1;
        screen.table()->setCurrentTab(content);
        auto *list = content ? screen.archiveList() : screen.activeList();
        // One row whose key is empty, not an empty list: the row has to be there for its button to
        // be pressed.
        QTRY_COMPARE(keys(*list), QStringList{QString()});
        const int asked = int(m_backend->requests().size());
        click(rowButton(screen, content, QString(), action));
        // The question is answered with yes, so it is the missing id and not a cancel that holds
        // the request back.
        answerAlert(&screen, true);
        QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
        QCOMPARE(m_backend->requests().size(), asked);
        QCOMPARE(keys(*list), QStringList{QString()});
    });
}

void TestRecordScreens::createAndEditInPlace_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QStringList>("typed"); // "Label=text" into the create form
    QTest::addColumn<QString>("createBody");
    QTest::addColumn<QStringList>("edited"); // into the edit form of R-1
    QTest::addColumn<QString>("updateBody");
    // The edit types just the code, so "Welding" in the update body comes from the stored record.
    QTest::newRow("classification") << "classification" << QStringList{"Code=A3", "Description=Cutting"}
                                    << R"({"code":"A3","description":"Cutting"})" << QStringList{"Code=A4"}
                                    << R"({"code":"A4","description":"Welding"})";
    // A description left untouched goes out as null on create, while two typed spaces are kept and
    // sent as they are. Key order differs between the two bodies and is part of the comparison.
    QTest::newRow("work centre") << "work centre" << QStringList{"Name=Bay", "Code=B1"}
                                 << R"({"name":"Bay","description":null,"code":"B1"})"
                                 << QStringList{"Name=Shop 2", "Description=  "}
                                 << R"({"name":"Shop 2","code":"W2","description":"  "})";
    // "Name=" empties the field, and an emptied name is left out of the body; the address is not
    // touched in the edit and goes out as null.
    QTest::newRow("reader") << "reader" << QStringList{"Number=9", "MAC Address=aa:bb"}
                            << R"({"number":"9","macAddress":"aa:bb"})" << QStringList{"Number=10", "Name="}
                            << R"({"number":"10","macAddress":null})";
}

// What is typed into the dialog is what goes out; the stored record comes in at the top
// of the active list, and an edited row is replaced where it stands.
void TestRecordScreens::createAndEditInPlace()
{
    QFETCH(QString, feature);
    QFETCH(QStringList, typed);
    QFETCH(QString, createBody);
    QFETCH(QStringList, edited);
    QFETCH(QString, updateBody);
    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    m_backend->on(
        "POST", probe.base + "/pagination",
        ScriptedResponse::json(page(Json::array({withId(probe.record, "R-1"), withId(probe.record, "R-2")}))));
    m_backend->on("POST", probe.base + "/archived-pagination", ScriptedResponse::json(page(Json::array())));
    m_backend->on("POST", probe.base, ScriptedResponse::json(withId(probe.record, "R-5")));
    // The answer repeats the sample record and not the edited values, so the checks after the edit
    // cover the request body and the row's place, not its new text.
    m_backend->on("PUT", probe.base + "/R-1", ScriptedResponse::json(withId(probe.record, "R-1")));

    const auto fill = [](QWidget *window, const QStringList &entries) {
        for (const QString &entry : entries) {
            // Splits at the first '=': "MAC Address=aa:bb" has it at 11, which gives the label
            // "MAC Address" and the text "aa:bb". A later '=' would stay in the text, and with
            // nothing after the sign the text is empty.
            const qsizetype at = entry.indexOf('=');
            typeInto(window, entry.left(at), entry.mid(at + 1));
        }
    };
    onScreen(feature, [&](auto &screen) {
        QTRY_COMPARE(keys(*screen.activeList()), (QStringList{"R-1", "R-2"}));
        click(screen.table()->topBar()->addButton());
        QTRY_VERIFY(openModal(&screen));
        fill(&screen, typed);
        click(dialogButton(&screen, "Save"));
        // Asks for the bare collection path; the paging requests below it must not count, or the
        // size would be more than 1.
        QTRY_COMPARE(m_backend->requestsTo(probe.base).size(), 1);
        QCOMPARE(QString::fromStdString(m_backend->requestsTo(probe.base).first().json().dump()), createBody);
        // R-5 can come just from the answer to the create, as the paging answer holds R-1 and R-2.
        QTRY_COMPARE(keys(*screen.activeList()), (QStringList{"R-5", "R-1", "R-2"}));

        click(rowButton(screen, 0, "R-1", "Edit"));
        QTRY_VERIFY(openModal(&screen));
        fill(&screen, edited);
        click(dialogButton(&screen, "Save"));
        QTRY_COMPARE(m_backend->requestsTo(probe.base + "/R-1").size(), 1);
        QCOMPARE(QString::fromStdString(m_backend->requestsTo(probe.base + "/R-1").first().json().dump()),
                 updateBody);
        // The request can arrive before its answer is handled, so the closing of the dialog is
        // awaited before the list is read.
        QTRY_VERIFY(!openModal(&screen));
        settle();
        QCOMPARE(keys(*screen.activeList()), (QStringList{"R-5", "R-1", "R-2"}));
        QCOMPARE(m_backend->requestsTo(probe.base + "/pagination").size(), 1); // nothing fetched again
    });
}

void TestRecordScreens::aReloadKeepsTheControlsOfTheRowsItLeavesAlone_data()
{
    // The value has to be a text the sample record does not show, since it is the sign that the
    // new answer has been drawn.
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("field"); // changed on the second row between the answers
    QTest::addColumn<QString>("value");
    QTest::newRow("classification") << "classification"
                                    << "description"
                                    << "Brazing";
    QTest::newRow("work centre") << "work centre"
                                 << "name"
                                 << "Yard";
    QTest::newRow("trades person") << "trades person"
                                   << "firstName"
                                   << "Bea";
    QTest::newRow("reader") << "reader"
                            << "name"
                            << "Door";
}

// A search or refresh answers with the rows shown: an unchanged row keeps its controls, so
// a press on its button in the instant the answer lands is not lost with a control built
// anew; a row whose record changed shows the new values.
void TestRecordScreens::aReloadKeepsTheControlsOfTheRowsItLeavesAlone()
{
    QFETCH(QString, feature);
    QFETCH(QString, field);
    QFETCH(QString, value);
    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    const Json first = withId(probe.record, "R-1");
    const Json second = withId(probe.record, "R-2");
    m_backend->on("POST", probe.base + "/pagination", ScriptedResponse::json(page(Json::array({first, second}))));
    onScreen(feature, [&](auto &screen) {
        auto *list = screen.activeList();
        QTRY_COMPARE(keys(*list), (QStringList{"R-1", "R-2"}));
        // Let the first load finish completely, so that late work of its own cannot replace the
        // button taken next.
        QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
        settle();
        // QPointer turns null when the button is deleted, so the check after the refresh notices a
        // rebuilt row without touching freed memory.
        const QPointer<TButton> kept = rowButton(screen, 0, "R-1", "Archive");
        QVERIFY(kept);
        QVERIFY(!showsText(screen, value));

        // Only the second record changes; the first is sent again as it was, which makes its row
        // the one that must keep its controls.
        Json changed = second;
        changed[field.toStdString()] = value.toStdString();
        // Scripting the same path again, once the first load is over, gives the refresh the new
        // answer.
        m_backend->on("POST", probe.base + "/pagination",
                      ScriptedResponse::json(page(Json::array({first, changed}))));
        const qsizetype asked = m_backend->requests().size();
        list->handleRefresh();
        QTRY_COMPARE(m_backend->requests().size(), asked + 1);
        QVERIFY(EventLoopIdle::wait({&screen, sl().get<ApiClient>().get()}));
        settle();
        QTRY_VERIFY(showsText(screen, value));
        QVERIFY(kept);
        // Being alive is not enough: the old button must also be the one the row shows now, not a
        // leftover beside a new one.
        QCOMPARE(rowButton(screen, 0, "R-1", "Archive"), kept.data());
        // The kept button still has to take a press; the question is then declined, as no answer
        // is scripted for an archive request.
        click(kept);
        answerAlert(&screen, false);
    });
}

QTEST_MAIN(TestRecordScreens)
#include "tst_record_screens.moc"
