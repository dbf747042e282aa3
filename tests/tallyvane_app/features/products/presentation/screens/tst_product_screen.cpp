/*
 * Drives the products screen with clicks and key presses while a scripted back end answers, then
 * checks the cells shown, the requests sent and the toasts raised. The dependency container is
 * filled once for the run, while preferences, back end and screen are new for each test. A test
 * scripts its replies first and calls open() afterwards, because opening loads the first page.
 * From there a row button leads to an alert or a dialog, its confirm button to a request, and the
 * reply back to the row and the toast. Page loads are filtered out or cleared before requests are
 * compared, so that just the user's own actions count.
 */
#include "support/widgets/record_screen_kit.h"
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/clients/api_client.h"
#include "features/products/presentation/controllers/product_controller.h"
#include "features/products/presentation/screens/product_screen.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "support/event_loop_idle.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

using namespace RecordScreenKit;

namespace {
using Json = nlohmann::ordered_json;
const QString pagePath = QStringLiteral("/api/Products/pagination");

// An empty id leaves the "productId" key out altogether instead of sending "", which is how
// aRowWithoutIdSendsNothing() gets its row. The stock is a double, so 12.0 goes out as a decimal.
Json product(const std::string &id, const std::string &name, double stock, bool active)
{
    // Each inner pair starts with a text, so the json library builds an object here and not an
    // array of arrays.
    Json p{{"name", name}, {"description", "M8"}, {"active", active}, {"tags", "steel"}, {"stock", stock}};
    if (!id.empty())
        p["productId"] = id;
    return p;
}

// The total follows the items, so two products give a totalCount of 2, the number the delete test
// counts down from. With no next page announced, one reply is the whole list.
Json onePage(const Json &items)
{
    return Json{{"items", items},           {"pageNumber", 1},     {"totalPages", 1}, {"totalCount", items.size()},
                {"hasPreviousPage", false}, {"hasNextPage", false}};
}
} // namespace

// The products page against a scripted back end: what a user sees of a product, and
// what the row buttons send.
class TestProductScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsShowStockAndAReadOnlyFlag();
    void csvLeavesTheFlagOut();
    void deleteAsksAsADelete_data();
    void deleteAsksAsADelete();
    void stockInAndOut_data();
    void stockInAndOut();
    void aRowWithoutIdSendsNothing();

private:
    void open();
    QStringList sentExceptPages() const;

    // Members are destroyed in reverse order of declaration, so the screen goes before the back
    // end and the preferences even without cleanup().
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<ProductScreen> m_screen;
};

void TestProductScreen::initTestCase()
{
    // initializeApp() is a coroutine; waitFor() runs the event loop until it is done, so the
    // container behind sl() is filled before the first test starts.
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestProductScreen::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    // Takes the back end by reference, so the back end has to exist first, and the registration is
    // repeated for each new one.
    AuthTestKit::registerAgainst(*m_backend);
    // The two products differ in stock and in flag, so a value found on the screen can be tied to
    // one row. A test that needs another page scripts the same path again before open().
    m_backend->on("POST", pagePath,
                  ScriptedResponse::json(onePage(
                      Json::array({product("p1", "Bolt", 12.0, true), product("p2", "Nut", 3.5, false)}))));
}

void TestProductScreen::cleanup()
{
    // The screen goes first, while the back end that answers it and the preferences still exist.
    m_screen.reset();
    m_backend.reset();
    m_prefs.reset();
}

// Returns void because a failing QVERIFY leaves the function with a plain return.
void TestProductScreen::open()
{
    m_screen = std::make_unique<ProductScreen>(sl().get<ProductController>());
    m_screen->resize(1280, 800);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    // Waits for the first row, so the scripted page must hold at least one product; an empty page
    // would time out here.
    QTRY_VERIFY(!m_screen->activeList()->flatItems().isEmpty());
    settle();
}

// With a page load and a delete recorded, only "DELETE /api/Products/p1" is left. A comparison
// therefore does not depend on how often the list was loaded.
QStringList TestProductScreen::sentExceptPages() const
{
    QStringList lines = m_backend->requestLines();
    lines.removeAll(QStringLiteral("POST ") + pagePath);
    return lines;
}

void TestProductScreen::rowsShowStockAndAReadOnlyFlag()
{
    open();
    ToastRecorder toasts;
    QTRY_VERIFY(showsText(*m_screen, QStringLiteral("12.0")));
    QVERIFY(showsText(*m_screen, QStringLiteral("3.5")));
    // No edit and no archive: products are deleted for good.
    QCOMPARE(rowButtonNames(*m_screen, QStringLiteral("p1")),
             (QStringList{"Delete", "Add Stock", "Remove Stock"}));

    const auto flags = m_screen->findChildren<TSwitch *>(QStringLiteral("activeSwitch"));
    QCOMPARE(flags.size(), 2);
    QList<bool> shown;
    for (TSwitch *flag : flags) {
        // The flag is disabled in both rows, whether it is on or off; the list collected here is
        // compared in row order, Bolt on and Nut off.
        QVERIFY(flag->isDisabled());
        shown << flag->isOn();
    }
    QCOMPARE(shown, (QList<bool>{true, false}));

    // Turning it would change nothing on the service, so it does not turn and says nothing.
    m_backend->clearRequests();
    // Mouse and keyboard are separate ways to turn a switch, so both are tried. The first flag
    // starts on, so still being on afterwards means that neither had an effect.
    click(flags.first());
    QTest::keyClick(flags.first(), Qt::Key_Space);
    settle();
    QVERIFY(flags.first()->isOn());
    QVERIFY(m_backend->requests().isEmpty());
    QVERIFY(toasts.lines().isEmpty());
}

// The Active column is only a switch: the CSV ends with the stock.
void TestProductScreen::csvLeavesTheFlagOut()
{
    open();
    // Deletes the folder and the exported CSV at the end of the test. The QFile below is declared
    // later, so it is closed before that happens.
    QTemporaryDir dir;
    m_screen->table()->setExportFolder(dir.path());
    m_screen->table()->handleExportCsv();
    // A path that is no longer empty is the sign that the export has been written; the file is
    // opened only after that.
    QTRY_VERIFY(!m_screen->table()->lastExportPath().isEmpty());
    QFile file(m_screen->table()->lastExportPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: each field is quoted, the stock keeps its decimal as in 12.0, and
    // there is no line break after the last row.
    QCOMPARE(file.readAll(), QByteArray("\"Name\",\"Description\",\"Tags\",\"Stock\"\n"
                                        "\"Bolt\",\"M8\",\"steel\",\"12.0\"\n"
                                        "\"Nut\",\"M8\",\"steel\",\"3.5\""));
}

void TestProductScreen::deleteAsksAsADelete_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<bool>("rowGone");

    // The lines have the form of requestLines(): method, space, path.
    const QStringList deleteSent{"DELETE /api/Products/p1"};
    QTest::newRow("confirmed") << true << ScriptedResponse::json("deleted") << deleteSent
                               << QStringList{"success|Success|Product deleted."} << true;
    // The reply would be a success, so a delete sent in spite of the cancel would show up in the
    // requests instead of failing unnoticed.
    QTest::newRow("cancelled") << false << ScriptedResponse::json("deleted") << QStringList{} << QStringList{}
                               << false;
    // The message in the 409 body has to reach the toast, and the row has to stay.
    QTest::newRow("refused") << true << ScriptedResponse::json(Json{{"message", "In use"}}, 409) << deleteSent
                             << QStringList{"error|-|Error: In use"} << false;
}

void TestProductScreen::deleteAsksAsADelete()
{
    QFETCH(bool, confirm);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, toasts);
    QFETCH(bool, rowGone);
    m_backend->on("DELETE", QStringLiteral("/api/Products/p1"), reply);
    open();
    ToastRecorder recorder;

    click(rowButton(*m_screen, QStringLiteral("p1"), QStringLiteral("Delete")));
    TAlert *alert = nullptr;
    // The inner parentheses mark a wanted assignment. The macro evaluates it again and again, so
    // alert holds the pointer from the try that succeeded.
    QTRY_VERIFY((alert = TAlertService::shownAlert(m_screen.get())));
    QVERIFY(showsText(*alert, QStringLiteral("Do you really want to delete this item?")));
    QCOMPARE(alert->confirmButton()->config().text, std::optional<QString>("Delete"));
    click(confirm ? alert->confirmButton() : alert->cancelButton());

    QTRY_COMPARE(sentExceptPages(), sent);
    QTRY_COMPARE(recorder.lines(), toasts);
    // The scripted page still contains p1, so the row can only be gone because the list itself
    // dropped it. Its total then falls from 2 to 1.
    QTRY_COMPARE(m_screen->activeList()->containsKey(QStringLiteral("p1")), !rowGone);
    QCOMPARE(m_screen->activeList()->state().totalItems, rowGone ? 1 : 2);
}

void TestProductScreen::stockInAndOut_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed"); // empty: the dialog is cancelled
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QStringList>("sent"); // "path body"
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QString>("cell"); // the Stock cell afterwards; the list loaded 12.0

    // The stock of 14 matches neither sum on purpose: 12.0 plus 2.5 would be 14.5, and 12.0 minus
    // 5 would be 7.0. A cell of "14.0" thus proves that the reply is shown and not a local
    // calculation.
    const ScriptedResponse whole = ScriptedResponse::json(Json{{"id", "p1"}, {"stock", 14}});
    QTest::newRow("add") << "Add Stock"
                         << "2.5" << whole << QStringList{R"(/api/Products/add-stock {"id":"p1","quantity":2.5})"}
                         << QStringList{"success|Success|Added 2.5 units to Bolt"} << "14.0";
    QTest::newRow("remove") << "Remove Stock"
                            << "5" << whole
                            << QStringList{R"(/api/Products/remove-stock {"id":"p1","quantity":5.0})"}
                            << QStringList{"success|Success|Removed 5.0 units from Bolt"} << "14.0";
    // The service applied the booking; its new stock being a decimal is no failure.
    QTest::newRow("decimal stock in the reply")
        << "Remove Stock"
        << "1.5" << ScriptedResponse::json(Json{{"id", "p1"}, {"stock", 10.5}})
        << QStringList{R"(/api/Products/remove-stock {"id":"p1","quantity":1.5})"}
        << QStringList{"success|Success|Removed 1.5 units from Bolt"} << "10.5";
    QTest::newRow("refused") << "Add Stock"
                             << "1" << ScriptedResponse::json(Json{{"message", "Locked"}}, 400)
                             << QStringList{R"(/api/Products/add-stock {"id":"p1","quantity":1.0})"}
                             << QStringList{"error|-|Error: Locked"} << "12.0";
    QTest::newRow("cancelled") << "Add Stock"
                               << "" << whole << QStringList{} << QStringList{} << "12.0";
}

void TestProductScreen::stockInAndOut()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, toasts);
    QFETCH(QString, cell);
    // Both paths get the same reply, so a button that used the wrong one would be caught by the
    // compared path.
    m_backend->on("POST", QStringLiteral("/api/Products/add-stock"), reply);
    m_backend->on("POST", QStringLiteral("/api/Products/remove-stock"), reply);
    open();
    ToastRecorder recorder;
    // Drops the page load made by open(). The request count below and the final check for a new
    // load both start from zero.
    m_backend->clearRequests();

    click(rowButton(*m_screen, QStringLiteral("p1"), button));
    QTRY_VERIFY(openModal(m_screen.get()));
    QCOMPARE(openModal(m_screen.get())->config().title, std::optional<QString>(button));
    if (typed.isEmpty()) {
        click(dialogButton(m_screen.get(), QStringLiteral("Cancel")));
    } else {
        QVERIFY(typeNumber(m_screen.get(), typed));
        click(dialogButton(m_screen.get(), QStringLiteral("Save")));
    }

    QStringList bodies;
    // The number is awaited first, and the bodies are collected only when all expected requests
    // have arrived.
    QTRY_COMPARE(m_backend->requests().size(), sent.size());
    for (const ReceivedRequest &request : m_backend->requests())
        bodies << request.path + ' ' + QString::fromUtf8(request.body);
    QCOMPARE(bodies, sent);
    QTRY_COMPARE(recorder.lines(), toasts);
    // A refused booking keeps the form with what was typed.
    if (cell == QLatin1String("12.0") && !sent.isEmpty()) {
        QVERIFY(openModal(m_screen.get()));
        click(dialogButton(m_screen.get(), QStringLiteral("Cancel")));
    }
    QTRY_VERIFY(!openModal(m_screen.get()));
    // The cell shows the stock the service answered, without a new load.
    QTRY_VERIFY(showsText(*m_screen, cell));
    // Where the stock changed, the old text must be gone too, so the new value has replaced it and
    // does not stand beside it.
    if (cell != QLatin1String("12.0"))
        QVERIFY(!showsText(*m_screen, QStringLiteral("12.0")));
    QVERIFY(!m_backend->requestLines().contains(QStringLiteral("POST ") + pagePath));
}

// The row buttons, the alert and the dialog work as for other rows, yet confirming sends no
// request, raises no toast and leaves the row in place.
void TestProductScreen::aRowWithoutIdSendsNothing()
{
    m_backend->on("POST", pagePath,
                  ScriptedResponse::json(onePage(Json::array({product("", "Loose", 1.0, true)}))));
    open();
    ToastRecorder recorder;

    // A product that came without an id is found under the empty key.
    click(rowButton(*m_screen, QString(), QStringLiteral("Delete")));
    TAlert *alert = nullptr;
    QTRY_VERIFY((alert = TAlertService::shownAlert(m_screen.get())));
    click(alert->confirmButton());
    click(rowButton(*m_screen, QString(), QStringLiteral("Add Stock")));
    QTRY_VERIFY(openModal(m_screen.get()));
    QVERIFY(typeNumber(m_screen.get(), QStringLiteral("1")));
    click(dialogButton(m_screen.get(), QStringLiteral("Save")));
    QTRY_VERIFY(!openModal(m_screen.get()));

    // Nothing visible marks a request that is not sent. Waiting until the screen and the client
    // are idle gives a late one time to appear before the empty lists are compared.
    QVERIFY(EventLoopIdle::wait({m_screen.get(), sl().get<ApiClient>().get()}));
    QCOMPARE(sentExceptPages(), QStringList());
    QVERIFY(recorder.lines().isEmpty());
    QVERIFY(m_screen->activeList()->containsKey(QString()));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestProductScreen)
#include "tst_product_screen.moc"
