/*
 * Runs the users page against a scripted back end and checks what its rows offer and what they
 * send. The fixture set up before each test scripts one list of two accounts; a test then grants
 * the signed-in user's claims, opens the page and acts on a row or a dialog. The claims are
 * granted before the page opens, so its rows are built with them in place. Opening also empties
 * the request log, which lets a test compare the whole log with what its action should send.
 * Switches, row buttons and open dialogs are looked up when needed, by what is visible.
 */
#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"
#include "features/users/presentation/screens/users_screen.h"
#include "features/users/presentation/services/users_row_actions.h"
#include "injection_container.h"
#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "support/backend_fixture.h"
#include "support/event_loop_idle.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
const QString listPath = QStringLiteral("/api/Users/paginated-list");
const QString modify = UsersRowActions::modifyClaim;
const QString deleteClaim = UsersRowActions::deleteClaim;
const QString view = UsersRowActions::viewClaim;

// The user name equals the first name, so "Ann" serves as both: as the stored user name, in the
// title of the reset dialog and in the body of the reset request.
Json account(const char *id, const char *first, bool locked)
{
    return Json{{"id", id},          {"firstName", first},         {"lastName", "Lee"}, {"userName", first},
                {"email", "a@x.io"}, {"isLockoutEnabled", locked}, {"role", "Guest"}};
}

// Ann comes first and is not locked, Bob second and locked. Tests address them as rows 0 and 1,
// and the totals agree with the two items.
Json page()
{
    const Json items = Json::array({account("u1", "Ann", false), account("u2", "Bob", true)});
    return Json{{"items", items},  {"pageNumber", 1},          {"totalPages", 1},
                {"totalCount", 2}, {"hasPreviousPage", false}, {"hasNextPage", false}};
}

void tap(QWidget *w)
{
    // Lookups are passed in directly, so a button that was not found arrives as null and fails
    // here instead of crashing in the click.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Null means that no dialog is open, which the tests use both to wait for a dialog and to wait for
// its end.
TModal *openModal(QWidget *window)
{
    const auto routes = TModalService::openRoutes(window);
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

bool showsLabel(QWidget *root, const QString &text)
{
    if (!root)
        return false;
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root) && label->text() == text)
            return true;
    return false;
}

TButton *buttonIn(QWidget *root, const QString &text)
{
    if (!root)
        return nullptr;
    for (TButton *b : root->findChildren<TButton *>())
        if (b->config().text == text && b->isVisibleTo(root))
            return b;
    return nullptr;
}
} // namespace

// The users page against a scripted back end: the row buttons and the Locked switch
// under the signed-in user's claims, deleting, locking and resetting a password.
class TestUsersScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowControlsFollowTheClaims_data();
    void rowControlsFollowTheClaims();
    void deleteAsksWithTheDeleteQuestion_data();
    void deleteAsksWithTheDeleteQuestion();
    void lockSwitch_data();
    void lockSwitch();
    void ownAccountCannotBeLocked_data();
    void ownAccountCannotBeLocked();
    void aSecondLockTapWhileOneRunsIsIgnored();
    void changePasswordThroughItsDialog();
    void addNewWithoutModifyAsksTheService();

private:
    void grant(const QStringList &claims);
    std::unique_ptr<UsersScreen> shown();
    QList<TSwitch *> lockSwitches(UsersScreen &screen);
    QList<TButton *> rowButtons(UsersScreen &screen, const QString &id);
    TButton *rowButton(UsersScreen &screen, const QString &id, const QString &name);

    std::unique_ptr<BackendFixture> m_env;
};

void TestUsersScreen::init()
{
    m_env = std::make_unique<BackendFixture>(sl());
    registerRecordModules(sl(), m_env->store());
    // A reload would bring the same two accounts again. A row that goes or changes after an action
    // is therefore the page's own doing, not a new answer.
    m_env->backend().on("POST", listPath, ScriptedResponse::json(page()));
}

void TestUsersScreen::cleanup()
{
    m_env.reset();
}

// Stores the claims and then has them loaded into the permissions cache. With the first step
// alone, the cache could still hold what was loaded before.
void TestUsersScreen::grant(const QStringList &claims)
{
    m_env->store()->setStringList(AuthPreferenceKeys::userPermissions, claims);
    // The load is a coroutine. Waiting for its end keeps the page from being opened halfway
    // through.
    QCoro::waitFor(sl().get<AuthenticationLocalDataSource>()->loadPermissionsCache());
}

// Returns null when a wait runs out, so callers check it before use. Two visible lock switches are
// the sign that both rows are built.
std::unique_ptr<UsersScreen> TestUsersScreen::shown()
{
    auto screen = std::make_unique<UsersScreen>();
    screen->resize(1280, 800);
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return lockSwitches(*screen).size() == 2; }))
        return nullptr;
    // Drops the request that loaded the list, so that requestLines() later holds just what the
    // test's action sent.
    m_env->backend().clearRequests();
    return screen;
}

// The visible Locked switches, top row first.
QList<TSwitch *> TestUsersScreen::lockSwitches(UsersScreen &screen)
{
    QList<TSwitch *> out;
    for (TSwitch *s : screen.findChildren<TSwitch *>())
        if (s->isVisibleTo(&screen))
            out << s;
    // findChildren follows the object tree and not the screen, so the height on the page decides
    // the order: index 0 is Ann's switch and index 1 Bob's.
    std::sort(out.begin(), out.end(), [&](TSwitch *a, TSwitch *b) {
        return a->mapTo(&screen, QPoint()).y() < b->mapTo(&screen, QPoint()).y();
    });
    return out;
}

// Finds the visible action cell that belongs to the given account id. The list is empty while no
// such row is there, and callers wait on that.
QList<TButton *> TestUsersScreen::rowButtons(UsersScreen &screen, const QString &id)
{
    for (TCrudRowActions *a : screen.findChildren<TCrudRowActions *>())
        if (a->isVisibleTo(&screen) && a->row() == id)
            return a->buttons();
    return {};
}

TButton *TestUsersScreen::rowButton(UsersScreen &screen, const QString &id, const QString &name)
{
    for (TButton *b : rowButtons(screen, id))
        if (b->accessibleName() == name)
            return b;
    return nullptr;
}

void TestUsersScreen::rowControlsFollowTheClaims_data()
{
    QTest::addColumn<QStringList>("claims");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("lockable");

    // Delete shows always: without its claim it asks and then does nothing.
    QTest::newRow("every claim") << QStringList{view, modify, deleteClaim}
                                 << QStringList{"Edit", "Delete", "Change Password"} << true;
    // This row and the next lack the modify claim, and both expect Edit and Change Password to be
    // gone and the Locked switch to be disabled.
    QTest::newRow("delete only") << QStringList{deleteClaim} << QStringList{"Delete"} << false;
    QTest::newRow("view only") << QStringList{view} << QStringList{"Delete"} << false;
}

void TestUsersScreen::rowControlsFollowTheClaims()
{
    QFETCH(QStringList, claims);
    QFETCH(QStringList, buttons);
    QFETCH(bool, lockable);

    grant(claims);
    const auto screen = shown();
    QVERIFY(screen);
    QStringList names;
    QTRY_VERIFY(!rowButtons(*screen, "u1").isEmpty());
    for (TButton *b : rowButtons(*screen, "u1"))
        names << b->accessibleName();
    // Compares the order of the buttons along with their names.
    QCOMPARE(names, buttons);
    const QList<TSwitch *> locks = lockSwitches(*screen);
    // The switches show the state of the accounts whatever the claims are: Ann's is off and Bob's
    // is on, even where they cannot be used.
    QCOMPARE(locks.first()->isOn(), false);
    QCOMPARE(locks.last()->isOn(), true);
    QCOMPARE(locks.first()->isDisabled(), !lockable);
    // One list of accounts: no tab row offers an archive.
    QVERIFY(!showsLabel(screen.get(), QStringLiteral("Archive")));
}

void TestUsersScreen::deleteAsksWithTheDeleteQuestion_data()
{
    QTest::addColumn<QStringList>("claims");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QStringList>("toasts");

    QTest::newRow("confirmed") << QStringList{deleteClaim} << true << QStringList{"DELETE /api/Users/u1/delete"}
                               << 1 << QStringList{"success|Success|User  deleted successfully"};
    QTest::newRow("cancelled") << QStringList{deleteClaim} << false << QStringList{} << 2 << QStringList{};
    QTest::newRow("without the claim") << QStringList{view, modify} << true << QStringList{} << 2 << QStringList{};
}

void TestUsersScreen::deleteAsksWithTheDeleteQuestion()
{
    QFETCH(QStringList, claims);
    QFETCH(bool, confirm);
    QFETCH(QStringList, requests);
    QFETCH(int, rowsAfter);
    QFETCH(QStringList, toasts);

    grant(claims);
    // Scripted for the rows that must not delete as well. A request sent by mistake would then
    // succeed and show in both the log and the number of rows.
    m_env->backend().on("DELETE", "/api/Users/u1/delete", ScriptedResponse::json("deleted"));
    const auto screen = shown();
    QVERIFY(screen);
    ToastRecorder recorder;
    QTRY_VERIFY(rowButton(*screen, "u1", "Delete"));
    tap(rowButton(*screen, "u1", "Delete"));
    TAlert *alert = nullptr;
    QTRY_VERIFY((alert = TAlertService::shownAlert(screen.get())));
    QCOMPARE(*alert->confirmButton()->config().text, QStringLiteral("Delete"));
    QVERIFY(showsLabel(alert, QStringLiteral("Do you really want to delete this item?")));
    tap(confirm ? alert->confirmButton() : alert->cancelButton());

    // Where both rows are to stay, this holds before anything could have happened. The same count
    // is therefore taken again after the idle wait.
    QTRY_COMPARE(screen->activeList()->flatItems().size(), rowsAfter);
    QVERIFY(EventLoopIdle::wait({screen.get(), sl().get<ApiClient>().get()}));
    // The log is compared whole: a confirmed delete sends its one DELETE and no new request for
    // the list, so the row has to leave the list in place.
    QCOMPARE(m_env->backend().requestLines(), requests);
    QCOMPARE(screen->activeList()->flatItems().size(), rowsAfter);
    QCOMPARE(recorder.lines(), toasts);
}

void TestUsersScreen::lockSwitch_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("onAfter");
    QTest::addColumn<QString>("toast"); // the last one

    // Locking is answered with a plain text and unlocking with an account object, and the rows
    // with an unreadable reply swap the two. The object carries u1 and "Other" even when Bob is
    // unlocked, yet the toast has to say Bob: the name must come from the row, not from the reply.
    const Json object = account("u1", "Other", false);
    QTest::newRow("lock") << 0 << ScriptedResponse::json("locked") << "GET /api/Users/u1/deactivate" << true
                          << "success|Success|User Ann locked successfully";
    // A refused change and an unreadable reply have to end alike: the switch returns to its old
    // state and an error is shown.
    QTest::newRow("lock refused") << 0 << ScriptedResponse::json(Json{{"message", "Nope"}}, 400)
                                  << "GET /api/Users/u1/deactivate" << false << "error|Error|Failed to lock user";
    QTest::newRow("lock, unreadable reply")
        << 0 << ScriptedResponse::json(object) << "GET /api/Users/u1/deactivate" << false
        << "error|Error|Failed to lock user";
    QTest::newRow("unlock") << 1 << ScriptedResponse::json(object) << "GET /api/Users/u2/activate" << false
                            << "success|Success|User Bob unlocked successfully";
    QTest::newRow("unlock, unreadable reply")
        << 1 << ScriptedResponse::json("done") << "GET /api/Users/u2/activate" << true
        << "error|Error|Failed to unlock user";
}

void TestUsersScreen::lockSwitch()
{
    QFETCH(int, row);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QString, request);
    QFETCH(bool, onAfter);
    QFETCH(QString, toast);

    grant({modify});
    // The list keeps its own reply from init. The fallback answers the lock paths, so one handler
    // serves both activate and deactivate.
    m_env->backend().setFallback([reply](const ReceivedRequest &) { return reply; });
    const auto screen = shown();
    QVERIFY(screen);
    ToastRecorder recorder;
    // Status 200 with an error toast marks the two rows with an unreadable reply, which log a
    // warning. An ignored message that never comes fails the test, so it is announced for those
    // rows only.
    if (reply.status == 200 && toast.startsWith("error"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error ?: .+"));
    tap(lockSwitches(*screen).at(row));

    // Looks at the last toast alone, so others may come before it.
    QTRY_VERIFY(!recorder.lines().isEmpty() && recorder.lines().last() == toast);
    QTRY_COMPARE(lockSwitches(*screen).at(row)->isOn(), onAfter);
    QCOMPARE(m_env->backend().requestLines(), QStringList{request});
    // The switch and the account in the list are two places that have to agree after success and
    // failure alike.
    QCOMPARE(screen->activeList()->flatItems().at(row).isLockoutEnabled, onAfter);
}

void TestUsersScreen::ownAccountCannotBeLocked_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row stores just one of the two keys, so either has to be enough by itself to recognise
    // the account. Both values belong to the first row, Ann.
    QTest::newRow("known by the stored id") << AuthPreferenceKeys::userId << "u1";
    QTest::newRow("known by the stored user name") << AuthPreferenceKeys::userName << "Ann";
}

void TestUsersScreen::ownAccountCannotBeLocked()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    m_env->store()->setString(key, value);
    grant({modify});
    // A lock request would be answered with success here, so the empty log and the switch still
    // off show that none was made.
    m_env->backend().setFallback([](const ReceivedRequest &) { return ScriptedResponse::json("locked"); });
    const auto screen = shown();
    QVERIFY(screen);

    // Only another administrator could unlock it again: the switch of one's own row stays.
    QVERIFY(lockSwitches(*screen).first()->isDisabled());
    // Bob's switch stays usable under the same claim, so it is the own account and not a lack of
    // rights that disables Ann's.
    QVERIFY(!lockSwitches(*screen).last()->isDisabled());
    tap(lockSwitches(*screen).first());
    QVERIFY(EventLoopIdle::wait({screen.get(), sl().get<ApiClient>().get()}));
    QVERIFY(m_env->backend().requestLines().isEmpty());
    QVERIFY(!lockSwitches(*screen).first()->isOn());
}

void TestUsersScreen::aSecondLockTapWhileOneRunsIsIgnored()
{
    grant({modify});
    ScriptedResponse slow = ScriptedResponse::json("locked");
    // One second keeps the first change running while the second tap and the checks after it take
    // place.
    slow.delayMs = 1000;
    m_env->backend().setFallback([slow](const ReceivedRequest &) { return slow; });
    const auto screen = shown();
    QVERIFY(screen);
    const auto controller = sl().get<UsersController>();

    tap(lockSwitches(*screen).first());
    // The second tap has to wait until the first change is known to run; sooner, it would not test
    // a tap during a change.
    QTRY_VERIFY(controller->isChangingLock("u1"));
    tap(lockSwitches(*screen).first());
    // Past the tap's own turn, and before the first change ends, the switch is back on: once
    // that change ended, the answer alone would turn it on.
    QTRY_VERIFY(lockSwitches(*screen).first()->isOn() || !controller->isChangingLock("u1"));
    QVERIFY2(controller->isChangingLock("u1"), "the switch showed the second tap until the first change ended");
    // Past the tap's own turn, the switch shows the change under way for as long as it runs.
    QTRY_VERIFY(lockSwitches(*screen).first()->isOn());
    // Remembers whether the switch was seen off at any poll. A look at the end alone would miss a
    // switch that went off and came back while the change ran.
    bool turnedBack = false;
    QVERIFY(QTest::qWaitFor([&] {
        turnedBack = turnedBack || !lockSwitches(*screen).first()->isOn();
        return !controller->isChangingLock("u1");
    }));
    QVERIFY(!turnedBack);
    QVERIFY(EventLoopIdle::wait({screen.get(), sl().get<ApiClient>().get()}));
    // A single line in the log: the second tap sent neither another lock nor an unlock.
    QCOMPARE(m_env->backend().requestLines(), QStringList{"GET /api/Users/u1/deactivate"});
    QVERIFY(lockSwitches(*screen).first()->isOn());
    QVERIFY(screen->activeList()->flatItems().first().isLockoutEnabled);
}

void TestUsersScreen::changePasswordThroughItsDialog()
{
    grant({modify});
    // The token given here has to come back in the body of the reset request checked further down.
    m_env->backend().on("POST", "/api/Authentication/forgotPassword", ScriptedResponse::json("tok-1"));
    m_env->backend().on("POST", "/api/Authentication/resetPassword", ScriptedResponse::json("reset"));
    const auto screen = shown();
    QVERIFY(screen);
    ToastRecorder recorder;
    QTRY_VERIFY(rowButton(*screen, "u1", "Change Password"));
    tap(rowButton(*screen, "u1", "Change Password"));
    TModal *modal = nullptr;
    QTRY_VERIFY((modal = openModal(screen.get())));
    QCOMPARE(modal->config().title, std::optional<QString>("Reset Password for Ann"));

    auto field = [&](const QString &label) -> QLineEdit * {
        for (QLineEdit *e : modal->findChildren<QLineEdit *>())
            if (e->accessibleName() == label)
                return e;
        return nullptr;
    };
    // Both editors are used again for the second attempt, which works because the dialog stays
    // open after the first one fails.
    QLineEdit *fresh = field(QStringLiteral("New Password"));
    QLineEdit *again = field(QStringLiteral("Confirm Password"));
    QVERIFY(fresh && again);
    QCOMPARE(fresh->echoMode(), QLineEdit::Password);
    // Both texts meet the password rules by themselves, so the difference in the last digit is all
    // that holds the first attempt back.
    QTest::keyClicks(fresh, QStringLiteral("Secret#12"));
    QTest::keyClicks(again, QStringLiteral("Secret#13"));
    tap(buttonIn(modal, QStringLiteral("Save")));
    QVERIFY(EventLoopIdle::wait({screen.get(), sl().get<ApiClient>().get()}));
    // Different texts: the dialog stays and nothing is sent.
    QVERIFY(openModal(screen.get()));
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST /api/Authentication/forgotPassword"});

    // Selected so that typing replaces the old text. Otherwise the field would hold
    // "Secret#13Secret#12" and still differ.
    again->selectAll();
    QTest::keyClicks(again, QStringLiteral("Secret#12"));
    // A button takes one press a second; here it takes the second press at once.
    TMotion::setInstant(true);
    // The guard switches the setting back however the test ends, also when a comparison below
    // leaves it early, so that later tests keep the normal timing.
    const auto motion = qScopeGuard([] { TMotion::setInstant(false); });
    tap(buttonIn(modal, QStringLiteral("Save")));
    QTRY_COMPARE(m_env->backend().requestsTo("/api/Authentication/resetPassword").size(), 1);
    // The body is compared as text, so the order and spelling of its keys count as well as the
    // values.
    QCOMPARE(QString::fromUtf8(m_env->backend().requestsTo("/api/Authentication/resetPassword").first().body),
             QStringLiteral(
                 R"({"userName":"Ann","token":"tok-1","newPassword":"Secret#12","conformPassword":"Secret#12"})"));
    QTRY_VERIFY(recorder.lines().contains("success|Success|Password changed successfully"));
    // The dialog closes after the successful reset, unlike after the first attempt.
    QTRY_VERIFY(!openModal(screen.get()));
}

// "Add New" is on the page for everyone; the service decides and its refusal is shown.
void TestUsersScreen::addNewWithoutModifyAsksTheService()
{
    grant({view});
    m_env->backend().on(
        "GET", "/api/Roles",
        ScriptedResponse::json(Json::array({Json{{"id", "r1"}, {"name", "Guest"}, {"priority", 5}}})));
    // Built once from the claim's own text and used in both the reply and the expected toast, so
    // the two cannot drift apart.
    const std::string message = "The role Guest does not hold " + modify.toStdString() + ".";
    // The refusal comes as a list of errors. Its tag is expected as the title of the toast and its
    // message as the text.
    m_env->backend().on(
        "POST", "/api/Users/api/users",
        ScriptedResponse::json(Json{{"errors", Json::array({Json{{"message", message}, {"tag", "Forbidden"}}})}},
                               403));
    const auto screen = shown();
    QVERIFY(screen);
    ToastRecorder recorder;
    tap(buttonIn(screen.get(), QStringLiteral("Add New")));
    TModal *modal = nullptr;
    QTRY_VERIFY((modal = openModal(screen.get())));
    QCOMPARE(modal->config().title, std::optional<QString>("Add New User"));

    const auto field = [&](const QString &label) -> QLineEdit * {
        for (QLineEdit *e : modal->findChildren<QLineEdit *>())
            if (e->accessibleName() == label && e->isVisibleTo(modal))
                return e;
        return nullptr;
    };
    // Fields beyond these five and Role stay as the form opened them, and Save still has to send
    // the request.
    const QList<std::pair<QString, QString>> typed{{"First Name", "Ann"},
                                                   {"Username", "ann"},
                                                   {"Email", "ann@x.io"},
                                                   {"Password", "Secret#12"},
                                                   {"Confirm Password", "Secret#12"}};
    for (const auto &[label, text] : typed) {
        QLineEdit *editor = field(label);
        // Names the missing label in the failure text, which a plain check inside a loop would not
        // tell.
        QVERIFY2(editor, qPrintable(label));
        tap(editor);
        QTest::keyClicks(editor, text);
    }
    tap(field(QStringLiteral("Role")));
    // Searches the widgets of the whole application, since the open list need not be a child of
    // the dialog. Both accounts in the table have the role Guest too, so a label with that text
    // counts only if it sits directly in a list card.
    const auto guest = []() -> TListCard * {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = qobject_cast<QLabel *>(widget);
            if (label && label->isVisible() && label->text() == QStringLiteral("Guest"))
                if (auto *card = qobject_cast<TListCard *>(label->parentWidget()))
                    return card;
        }
        return nullptr;
    };
    QTRY_VERIFY(guest());
    tap(guest());
    // Save comes only after the field shows the role, or the form could be sent without it.
    QTRY_COMPARE(field(QStringLiteral("Role"))->text(), QStringLiteral("Guest"));

    tap(buttonIn(modal, QStringLiteral("Save")));
    QTRY_COMPARE(m_env->backend().requestsTo("/api/Users/api/users").size(), 1);
    QCOMPARE(m_env->backend().requestsTo("/api/Users/api/users").first().json().at("username"), Json("ann"));
    QTRY_VERIFY(recorder.lines().contains("error|Forbidden|" + QString::fromStdString(message)));
    // The refused account must not enter the list: the two from init remain.
    QCOMPARE(screen->activeList()->flatItems().size(), 2);
}

QTEST_MAIN(TestUsersScreen)
#include "tst_users_screen.moc"
