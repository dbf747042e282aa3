#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "support/widgets/record_screen_kit.h"

#include "features/authentication/presentation/screens/login_page.h"
#include "features/classification/presentation/screens/classification_screen.h"
#include "features/users/presentation/screens/users_screen.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using RecordScreenKit::rowButton;

// What a user meets around the sign-in in the real program against the stand-in: the page
// each role lands on, forms the service refuses staying open with what was typed, the own
// account's Locked switch, and a sign-in that ends (a password changed elsewhere, or one's
// own) leading to the sign-in card.
class TstE2eSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachRoleLandsOnAPageItMayOpen_data();
    void eachRoleLandsOnAPageItMayOpen();
    void refusedFormsKeepWhatWasTyped();
    void theOwnAccountCannotBeLocked();
    void aSignInEndedElsewhereLeadsToTheSignInCard();
    void theOwnPasswordChangeSignsInAgain();

private:
    bool signInAs(const QString &userName, const QString &password = StandinProcess::password());
    bool openRecordDialog(const QString &route, const QString &title);
    bool openProfile();
    bool toastSince(qsizetype after, const QString &text) const;
    void typeIn(TModal *form, const QList<QPair<QString, QString>> &typed);

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
};

void TstE2eSession::initTestCase()
{
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
}

void TstE2eSession::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

// A layout is taken as the mark of a signed-in program: with one present the sign-out comes first,
// and its failure ends the attempt. Without one, as after a sign-in that ended by itself, the
// sign-in card is used directly.
bool TstE2eSession::signInAs(const QString &userName, const QString &password)
{
    if (m_session.layout() && !m_session.signOut())
        return false;
    return m_session.signIn(userName, password);
}

// Looks once, without waiting, for a toast holding the text anywhere in its message. `after` is
// the toast count noted before the action: with 3 toasts noted, the search starts at index 3, the
// first new one. Callers wait for the page to settle first, or wrap the call in a QTRY macro.
bool TstE2eSession::toastSince(qsizetype after, const QString &text) const
{
    const QList<TToastRecord> &all = m_session.toasts();
    for (qsizetype i = after; i < all.size(); ++i)
        if (all.at(i).message.contains(text))
            return true;
    return false;
}

// Finds each field by its label inside the given form, so a field of the same label on the page
// behind is not typed into. It returns nothing because QVERIFY leaves by a plain return.
void TstE2eSession::typeIn(TModal *form, const QList<QPair<QString, QString>> &typed)
{
    for (const auto &[label, text] : typed)
        QVERIFY(m_session.type(m_session.field(label, form), text, qPrintable(label)));
}

// Goes to the page by its route, not through the menu, then opens the form with the page's own
// button. False means that the button never came free within 10 seconds, the click failed, or no
// dialog with the title came.
bool TstE2eSession::openRecordDialog(const QString &route, const QString &title)
{
    TRouter::instance()->go(route);
    TButton *add = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                // Looked up anew at each poll, since the current page can change while the route
                // loads; a button that is still covered could not take the click.
                add = m_session.button(QStringLiteral("Add New"), m_session.currentPage());
                return add && m_session.isUncovered(add);
            },
            10000))
        return false;
    return m_session.clickThrough(add, "Add New") && m_session.waitForDialog(title);
}

bool TstE2eSession::openProfile()
{
    TButton *person = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            // Several buttons can carry this object name, so only a visible one counts; with more
            // than one visible, the last found is used.
            for (TButton *b : m_session.window()->findChildren<TButton *>(QStringLiteral("profileButton")))
                if (b->isVisible())
                    person = b;
            return person != nullptr;
        },
        5000);
    return shown && m_session.reach(person, "the profile button")
           && m_session.clickThrough(person, "the profile button")
           && m_session.waitForDialog(QStringLiteral("User Profile"));
}

// Each row runs the test below once, with its own sign-in. The column names must match the QFETCH
// names there.
void TstE2eSession::eachRoleLandsOnAPageItMayOpen_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("landing");
    QTest::newRow("guest") << "guest"
                           << "/workCentre";
    QTest::newRow("customer") << "customer"
                              << "/workCentre";
    QTest::newRow("time admin") << "timeadmin"
                                << "/processing-time";
    QTest::newRow("admin") << "admin"
                           << "/processing-time";
}

void TstE2eSession::eachRoleLandsOnAPageItMayOpen()
{
    QFETCH(QString, userName);
    QFETCH(QString, landing);
    // Counted before the sign-in, so that a refusal told while the landing page loads is among the
    // toasts searched.
    const qsizetype toasts = m_session.toasts().size();
    QVERIFY(signInAs(userName));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), landing, 10000);
    // The landing page loads without a refusal.
    QVERIFY(m_session.idle());
    QVERIFY2(!toastSince(toasts, QStringLiteral("does not hold")), qPrintable(m_session.toasts().last().message));
    // Compared a second time after the loads have ended, which catches a page that was reached
    // first and then left again.
    QCOMPARE(m_session.location(), landing);
    QVERIFY(m_session.shot(QStringLiteral("session-landing-") + userName));
    // One role is enough for the dark, narrow picture. Width and theme go back afterwards because
    // the next rows use the same window.
    if (userName == QStringLiteral("guest")) {
        QVERIFY(m_session.setDarkTheme(true));
        QVERIFY(m_session.resizeWidth(420));
        QVERIFY(m_session.shot(QStringLiteral("session-landing-guest-420-dark")));
        QVERIFY(m_session.resizeWidth(1280));
        QVERIFY(m_session.setDarkTheme(false));
    }
}

void TstE2eSession::refusedFormsKeepWhatWasTyped()
{
    QVERIFY(signInAs(QStringLiteral("admin")));

    // A code the service holds already.
    const QString taken = m_db->value(QStringLiteral("SELECT code FROM classifications LIMIT 1")).toString();
    QVERIFY(!taken.isEmpty());
    QVERIFY(openRecordDialog(QStringLiteral("/activity-type"), QString()));
    TModal *form = m_session.dialog();
    typeIn(form, {{QStringLiteral("Code"), taken}, {QStringLiteral("Description"), QStringLiteral("Twice")}});
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    // Any new toast counts as the answer, as the wording of the refusal is not what is tested. The
    // form is compared only once the program is idle, so a late close would be noticed.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.toasts().size() > toasts, 10000);
    QVERIFY(m_session.idle());
    // The same pointer means that the very dialog stayed open, not that a new one was filled in
    // again.
    QCOMPARE(m_session.dialog(), form);
    QCOMPARE(m_session.field(QStringLiteral("Code"), form)->text(), taken);
    QCOMPARE(m_session.field(QStringLiteral("Description"), form)->text(), QStringLiteral("Twice"));
    QVERIFY(m_session.shot(QStringLiteral("session-activity-type-refused")));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Cancel"), form), "Cancel"));
    QVERIFY(m_session.waitForNoDialog());

    // A user name that is taken, with every field typed.
    QVERIFY(openRecordDialog(QStringLiteral("/users"), QStringLiteral("Add New User")));
    form = m_session.dialog();
    const QList<QPair<QString, QString>> typed = {
        {QStringLiteral("First Name"), QStringLiteral("Tomas")},
        {QStringLiteral("Last Name"), QStringLiteral("Again")},
        {QStringLiteral("Username"), QStringLiteral("guest")},
        {QStringLiteral("Email"), QStringLiteral("tomas@example.com")},
        {QStringLiteral("Mobile"), QStringLiteral("0400999888")},
        {QStringLiteral("Password"), QStringLiteral("Welcome#2026")},
        {QStringLiteral("Confirm Password"), QStringLiteral("Welcome#2026")},
    };
    typeIn(form, typed);
    QVERIFY(m_session.choose(QStringLiteral("Role"), QStringLiteral("Gue"), QStringLiteral("Guest"), form));
    toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QTRY_VERIFY_WITH_TIMEOUT(m_session.toasts().size() > toasts, 10000);
    QVERIFY(m_session.idle());
    QCOMPARE(m_session.dialog(QStringLiteral("Add New User")), form);
    for (const auto &[label, text] : typed)
        QCOMPARE(m_session.field(label, form)->text(), text);
    QCOMPARE(m_session.field(QStringLiteral("Role"), form)->text(), QStringLiteral("Guest"));
    // Counted by last name because the user name "guest" has an account already; "Again" belongs
    // to the refused form alone, so 0 shows that nothing was stored.
    QCOMPARE(m_db->value(QStringLiteral("SELECT count(*) FROM users WHERE last_name = 'Again'")).toInt(), 0);
    QVERIFY(m_session.shot(QStringLiteral("session-users-refused")));
    // Dark and narrow, the kept form as the user sees it (the top bar's toggle lies under it).
    TThemeHost::instance().setMode(TThemeMode::dark);
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.shot(QStringLiteral("session-users-refused-420-dark")));
    TThemeHost::instance().setMode(TThemeMode::light);
    QVERIFY(m_session.resizeWidth(1280));
    // Cancel of a refused form is the step above; this one goes as the page is left.
    TModalService::openRoutes(m_session.window()).last()->close();
    QVERIFY(m_session.waitForNoDialog());
}

void TstE2eSession::theOwnAccountCannotBeLocked()
{
    // The test before this one ends on /users as admin, and that page is used as it stands. Run
    // alone, this test signs in and goes there itself.
    if (m_session.location() != QStringLiteral("/users")) {
        QVERIFY(signInAs(QStringLiteral("admin")));
        TRouter::instance()->go(QStringLiteral("/users"));
    }
    const QString own = m_db->value(QStringLiteral("SELECT id FROM users WHERE user_name = 'admin'")).toString();
    const QString other = m_db->value(QStringLiteral("SELECT id FROM users WHERE user_name = 'guest'")).toString();
    QVERIFY(!own.isEmpty() && !other.isEmpty());
    UsersScreen *page = nullptr;
    // Finds a user's Locked switch by way of the row's Delete button: it climbs from the button
    // and takes the switch under the nearest ancestor that has one. The climb stops short of the
    // page, where a search could return another row's switch. It gives null while the page or row
    // is not there, which lets the wait below poll it.
    const auto lockOf = [&](const QString &id) -> TSwitch * {
        TButton *anchor = page ? rowButton(*page, id, QStringLiteral("Delete")) : nullptr;
        for (QWidget *up = anchor ? anchor->parentWidget() : nullptr; up && up != page; up = up->parentWidget())
            if (auto *found = up->findChild<TSwitch *>())
                return found;
        return nullptr;
    };
    // The assignment comes first in the condition because lockOf reads `page` by reference; each
    // poll therefore searches the page shown at that moment.
    QTRY_VERIFY_WITH_TIMEOUT((page = m_session.page<UsersScreen>()) && lockOf(own) && lockOf(other), 10000);
    QVERIFY(lockOf(own)->isDisabled());
    // Another user's switch must be usable, or a page that disabled all of them would pass the
    // check above.
    QVERIFY(!lockOf(other)->isDisabled());
    QVERIFY(!lockOf(own)->isOn());
    QCOMPARE(m_db->value(QStringLiteral("SELECT locked FROM users WHERE id = ?"), {own}).toInt(), 0);
}

void TstE2eSession::aSignInEndedElsewhereLeadsToTheSignInCard()
{
    QVERIFY(signInAs(QStringLiteral("timeadmin")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
    QVERIFY(m_session.idle()); // the landing page's loads are over
    {
        // The password changed at another desk: the service renews the account's stamp.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e-writer"));
        db.setDatabaseName(m_session.standin().databasePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("UPDATE users SET security_stamp = 'changed-elsewhere' "
                                          "WHERE user_name = 'timeadmin'")));
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object left on a connection when it is removed, so
    // both live in the inner block that has just closed.
    QSqlDatabase::removeDatabase(QStringLiteral("e2e-writer"));
    const qsizetype toasts = m_session.toasts().size();
    // The changed stamp shows only when the service is asked again, so another page is opened to
    // make the program load something.
    TRouter::instance()->go(QStringLiteral("/workCentre"));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/login"), 10000);
    QTRY_VERIFY(m_session.page<LoginPage>());
    QVERIFY(toastSince(toasts, QStringLiteral("The password has changed since this sign-in")));
    QVERIFY(m_session.shot(QStringLiteral("session-ended-sign-in-card")));
    // Signed out for good: a page asked for by its path shows the sign-in card.
    TRouter::instance()->go(QStringLiteral("/users"));
    // Compared at once, without a wait: the router must turn the path away during go() itself.
    QCOMPARE(m_session.location(), QStringLiteral("/login"));
}

void TstE2eSession::theOwnPasswordChangeSignsInAgain()
{
    QVERIFY(signInAs(QStringLiteral("inventoryadmin")));
    QVERIFY(openProfile());
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Change Password"), m_session.dialog()),
                                   "Change Password"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Change Password")));
    TModal *form = m_session.dialog();
    const QString fresh = QStringLiteral("Quarry#Lane2026");

    // A wrong current password: the form stays with what was typed.
    typeIn(form, {{QStringLiteral("Current Password"), QStringLiteral("Not#The1Password")},
                  {QStringLiteral("New Password"), fresh},
                  {QStringLiteral("Confirm Password"), fresh}});
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QTRY_VERIFY_WITH_TIMEOUT(toastSince(toasts, QStringLiteral("The current password is not correct.")), 10000);
    QVERIFY(m_session.idle());
    QCOMPARE(m_session.dialog(QStringLiteral("Change Password")), form);
    QCOMPARE(m_session.field(QStringLiteral("New Password"), form)->text(), fresh);
    QVERIFY(m_session.shot(QStringLiteral("session-password-refused")));

    // The right one: changed, and the sign-in card asks for the new password at once.
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Current Password"), form), StandinProcess::password(),
                           "Current Password"));
    // Counted afresh, so that the toasts of the refused try are left out of the checks below.
    toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Password changed successfully"), toasts));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/login"), 10000);
    QVERIFY(m_session.waitForNoDialog());
    QVERIFY(toastSince(toasts, QStringLiteral("Sign in again with your new password.")));
    QVERIFY(m_session.shot(QStringLiteral("session-password-changed")));
    // The program already stands at the sign-in card, so no sign-out is needed. Getting in with
    // the new password shows that the service stored it, and the account keeps it for the rest of
    // the run.
    QVERIFY(m_session.signIn(QStringLiteral("inventoryadmin"), fresh));
}

TALLYVANE_E2E_MAIN(TstE2eSession)
#include "tst_e2e_session.moc"
