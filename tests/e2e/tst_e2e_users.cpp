#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "support/widgets/record_screen_kit.h"

#include "features/users/presentation/screens/users_screen.h"
#include "my_app.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QtTest>

using RecordScreenKit::rowButton;
using RecordScreenKit::showsText;

// An account kept through the users page in the real program against the stand-in:
// created with its role and company searched and clicked in their selects, renamed,
// locked and unlocked with its switch, given a new password that then signs it in, and
// deleted on a narrow window; each step read back from the page and the service.
class TstE2eUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keepAnAccountThroughTheUsersPage();

private:
    UsersScreen *openUsers();
    bool search(UsersScreen *page, const QString &text, const QString &id);
    TSwitch *lockSwitch(UsersScreen *page, const QString &id) const;
    QVariant stored(const QString &column, const QString &id) const;

    E2eSession m_session;
    // Held by pointer because the database path is known only once the session has started.
    std::unique_ptr<StandinRows> m_db;
};

// Qt Test runs this before the test slot and skips that slot if a check here fails, so the test
// can count on an open database and a signed-in session.
void TstE2eUsers::initTestCase()
{
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    // The company select is the super-user's.
    QVERIFY(m_session.signIn(QStringLiteral("superuser")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

void TstE2eUsers::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

// Returns the page once its list has at least one row, or null after 10 seconds. The result is
// returned rather than checked here because QVERIFY leaves with a plain return, which a function
// returning a pointer cannot use.
UsersScreen *TstE2eUsers::openUsers()
{
    // The sidebar's own walk is the shell test's; here the page is opened by its route.
    TRouter::instance()->go(QStringLiteral("/users"));
    UsersScreen *page = nullptr;
    // Each poll fetches the page again, and the list is touched only if a page was found. On a
    // timeout the page may be set with its list still empty, so the wait's result decides what is
    // returned.
    const bool listed = QTest::qWaitFor(
        [&] { return (page = m_session.page<UsersScreen>()) && !page->activeList()->flatItems().isEmpty(); },
        10000);
    return listed ? page : nullptr;
}

// Types the text into the search box, trying up to three times, then waits for the row of the
// given id. False means that the box never took the text or that the row did not show in time.
bool TstE2eUsers::search(UsersScreen *page, const QString &text, const QString &id)
{
    // A new face builds its top bar anew a moment after it shows: the box is found again.
    bool typed = false;
    for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
        QLineEdit *box = nullptr;
        // Only visible editors with this placeholder count, which leaves out form fields and
        // hidden boxes. If several match, the last one is used.
        for (QLineEdit *editor : page->findChildren<QLineEdit *>())
            if (editor->isVisible() && editor->placeholderText() == QStringLiteral("Search..."))
                box = editor;
        typed = m_session.reach(box, "the search box") && m_session.type(box, text, "the search box");
    }
    if (!typed)
        return false;
    // Success is the account's own row being listed, whatever other rows match the text.
    return QTest::qWaitFor([&] { return rowButton(*page, id, QStringLiteral("Delete")) != nullptr; }, 10000);
}

// Starts at the row's Delete button and climbs until an ancestor holds a switch, so the nearest
// one is taken. The climb stops short of the page, where a search would find the switches of other
// rows. Null means no such row or no switch.
TSwitch *TstE2eUsers::lockSwitch(UsersScreen *page, const QString &id) const
{
    TButton *archive = rowButton(*page, id, QStringLiteral("Delete"));
    // The switch is a cell of the same row as its buttons.
    for (QWidget *up = archive ? archive->parentWidget() : nullptr; up && up != page; up = up->parentWidget())
        if (auto *found = up->findChild<TSwitch *>())
            return found;
    return nullptr;
}

// The column is written into the statement because a placeholder can bind a value but not a name,
// so callers pass fixed column names. The id is bound.
QVariant TstE2eUsers::stored(const QString &column, const QString &id) const
{
    return m_db->value(QStringLiteral("SELECT %1 FROM users WHERE id = ?").arg(column), {id});
}

// A failed QVERIFY or QCOMPARE returns from here at once, so later lines can use the form, the id
// and the page without checking them again.
void TstE2eUsers::keepAnAccountThroughTheUsersPage()
{
    QWidget *window = m_session.window();
    UsersScreen *page = openUsers();
    QVERIFY(page);
    const QString company = QStringLiteral("Harbour Row Fabrication");
    const QVariant companyId = m_db->value(QStringLiteral("SELECT id FROM companies WHERE name = ?"), {company});
    QVERIFY(companyId.isValid());

    // Add New: the texts typed, the role and the company searched and clicked.
    qsizetype toasts = m_session.toasts().size();
    // The toast count is taken before the press and handed to the wait below, marking where this
    // step's toasts begin.
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Add New"), page), "Add New"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Add New User")));
    TModal *form = m_session.dialog();
    const QList<QPair<QString, QString>> typed = {
        {QStringLiteral("First Name"), QStringLiteral("Ann")},
        {QStringLiteral("Last Name"), QStringLiteral("Lindqvist")},
        {QStringLiteral("Username"), QStringLiteral("ann.lindqvist")},
        {QStringLiteral("Email"), QStringLiteral("ann@harbourrow.example")},
        {QStringLiteral("Mobile"), QStringLiteral("0400123456")},
        {QStringLiteral("Password"), QStringLiteral("Welcome#2026")},
        {QStringLiteral("Confirm Password"), QStringLiteral("Welcome#2026")},
    };
    for (const auto &[label, text] : typed)
        QVERIFY(m_session.type(m_session.field(label, form), text, qPrintable(label)));
    // The first text is typed to narrow the options and the second is the option clicked: "Gue" is
    // enough to bring up "Guest".
    QVERIFY(m_session.choose(QStringLiteral("Role"), QStringLiteral("Gue"), QStringLiteral("Guest"), form));
    QVERIFY(m_session.choose(QStringLiteral("Company"), QStringLiteral("Harbour"), company, form));
    QCOMPARE(m_session.field(QStringLiteral("Role"), form)->text(), QStringLiteral("Guest"));
    QCOMPARE(m_session.field(QStringLiteral("Company"), form)->text(), company);
    QVERIFY(m_session.shot(QStringLiteral("users-create")));
    // The form is taller than the window: Save is scrolled to.
    QVERIFY(m_session.reach(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("User Ann Lindqvist created successfully"), toasts));
    QVERIFY(m_session.waitForNoDialog());
    // Without a matching row the value turns into an empty string, which the next check catches.
    const QString id = m_db->value(QStringLiteral("SELECT id FROM users WHERE user_name = ?"),
                                   {QStringLiteral("ann.lindqvist")})
                           .toString();
    QVERIFY(!id.isEmpty());
    // Compared by role name through the join, so the test does not depend on the number a role has
    // in the data.
    QCOMPARE(m_db->value(QStringLiteral("SELECT r.name FROM users u JOIN roles r ON r.id = u.role_id "
                                        "WHERE u.id = ?"),
                         {id})
                 .toString(),
             QStringLiteral("Guest"));
    // Read once, without a retry: the step relies on the success toast showing only after the
    // service has stored the account.
    QCOMPARE(stored(QStringLiteral("company_id"), id).toInt(), companyId.toInt());
    // Compared as text to keep the leading zero: as a number, 0400123456 would equal 400123456.
    QCOMPARE(stored(QStringLiteral("phone_number"), id).toString(), QStringLiteral("0400123456"));
    QTRY_VERIFY(rowButton(*page, id, QStringLiteral("Edit")));
    QVERIFY(showsText(*page, QStringLiteral("Ann Lindqvist")));

    // Edit, clicked while the create toast shows: the first name changes, saved with Return.
    QVERIFY2(!TToastService::shownToasts(window).isEmpty(), "the create toast is gone already");
    toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(rowButton(*page, id, QStringLiteral("Edit")), "Edit"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit User")));
    form = m_session.dialog();
    QCOMPARE(m_session.field(QStringLiteral("Email"), form)->text(), QStringLiteral("ann@harbourrow.example"));
    // The edit form has no Username field, so finding none is the expected result.
    QVERIFY(!m_session.field(QStringLiteral("Username"), form));
    QVERIFY(
        m_session.type(m_session.field(QStringLiteral("First Name"), form), QStringLiteral("Anna"), "First Name"));
    QVERIFY(m_session.tabTo(m_session.button(QStringLiteral("Save"), form), "Save"));
    m_session.press(Qt::Key_Return);
    // The toast is expected to carry the name from before the edit, Ann, while the database and
    // the list must show Anna.
    QVERIFY(m_session.waitForToast(QStringLiteral("User Ann Updated successfully"), toasts));
    QVERIFY(m_session.waitForNoDialog());
    QCOMPARE(stored(QStringLiteral("first_name"), id).toString(), QStringLiteral("Anna"));
    QTRY_VERIFY(showsText(*page, QStringLiteral("Anna Lindqvist")));

    // Locked with its switch, and unlocked again.
    QVERIFY2(lockSwitch(page, id), qPrintable(RecordScreenKit::rowButtonNames(*page, id).join(',')));
    QVERIFY(!lockSwitch(page, id)->isOn());
    toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(lockSwitch(page, id), "the Locked switch"));
    QVERIFY(m_session.clickThrough(lockSwitch(page, id), "the Locked switch"));
    QVERIFY(m_session.waitForToast(QStringLiteral("User Anna locked successfully"), toasts));
    QTRY_VERIFY(lockSwitch(page, id)->isOn());
    QCOMPARE(stored(QStringLiteral("locked"), id).toInt(), 1);
    QVERIFY(m_session.shot(QStringLiteral("users-locked")));
    // Counted again, so that unlocking is judged by its own toast and not by the one from locking.
    toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(lockSwitch(page, id), "the Locked switch"));
    QVERIFY(m_session.clickThrough(lockSwitch(page, id), "the Locked switch"));
    QVERIFY(m_session.waitForToast(QStringLiteral("User Anna unlocked successfully"), toasts));
    QTRY_VERIFY(!lockSwitch(page, id)->isOn());
    // The account must end up unlocked here, as it signs in further down.
    QCOMPARE(stored(QStringLiteral("locked"), id).toInt(), 0);

    // A new password through Change Password.
    const QString hashBefore = stored(QStringLiteral("password_hash"), id).toString();
    toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(rowButton(*page, id, QStringLiteral("Change Password")), "Change Password"));
    QVERIFY(m_session.clickThrough(rowButton(*page, id, QStringLiteral("Change Password")), "Change Password"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Reset Password for ann.lindqvist")));
    form = m_session.dialog();
    QVERIFY(m_session.type(m_session.field(QStringLiteral("New Password"), form), QStringLiteral("Harbour&Row9"),
                           "New Password"));
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Confirm Password"), form),
                           QStringLiteral("Harbour&Row9"), "Confirm Password"));
    QVERIFY(m_session.shot(QStringLiteral("users-reset-password")));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Password changed successfully"), toasts));
    QVERIFY(m_session.waitForNoDialog());
    // This shows only that the stored hash changed; that the new password works is shown by the
    // sign-in that follows.
    QVERIFY(stored(QStringLiteral("password_hash"), id).toString() != hashBefore);

    // The account signs in with it.
    QVERIFY(m_session.signOut());
    QVERIFY(m_session.signIn(QStringLiteral("ann.lindqvist"), QStringLiteral("Harbour&Row9")));
    QVERIFY(m_session.signOut());
    // The super-user comes back to do the deletion, so the account is not removed from within its
    // own session.
    QVERIFY(m_session.signIn(QStringLiteral("superuser")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);

    // Dark and narrow, the account is found by its name and deleted from its card.
    page = openUsers();
    QVERIFY(page);
    // The theme is set while the window is still wide, since its toggle sits in the desktop top
    // bar.
    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(search(page, QStringLiteral("lindqvist"), id));
    QVERIFY(m_session.shot(QStringLiteral("users-420-dark")));
    toasts = m_session.toasts().size();
    TButton *remove = rowButton(*page, id, QStringLiteral("Delete"));
    QVERIFY(m_session.reach(remove, "Delete"));
    QVERIFY(m_session.clickThrough(remove, "Delete"));
    // Delete first asks for confirmation, so the alert has to be up before its button can be
    // fetched.
    QTRY_VERIFY(TAlertService::shownAlert(window));
    TButton *confirm = TAlertService::shownAlert(window)->confirmButton();
    QVERIFY(m_session.reach(confirm, "the confirmation"));
    QVERIFY(m_session.clickThrough(confirm, "the confirmation"));
    QVERIFY(m_session.waitForToast(QStringLiteral("User  deleted successfully"), toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Delete")));
    // No row gives an invalid value, so this proves the record itself is gone and not just hidden
    // from the list.
    QVERIFY(!stored(QStringLiteral("id"), id).isValid());
    // Width before theme, the reverse of the way in, so that the desktop toggle is there to be
    // pressed.
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(false));
}

// Supplies the program's main for this class. The moc include after it is needed because a
// Q_OBJECT class is defined in this source file rather than in a header.
TALLYVANE_E2E_MAIN(TstE2eUsers)
#include "tst_e2e_users.moc"
