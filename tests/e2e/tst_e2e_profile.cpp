#include "core/utils/preference_store.h"
#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/authentication/presentation/screens/login_page.h"
#include "features/authentication/presentation/widgets/user_details_body.h"
#include "features/company/presentation/screens/companies_screen.h"
#include "features/company/presentation/screens/company_screen.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/layouts/layout_sidebar_overlay.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The sign-in card and the profile popup as a user meets them, against the stand-in: a
// wrong password, Remember Me and Return on the focused "Log in"; the profile's details
// edited, the password changed after its messages, and the company pages reached from it
// by an administrator and by the super-user; in both themes, wide and narrow.
class TstE2eProfile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after each test but acts only on a failure, so that a dialog left open does not block
    // the next test. A test that passes may leave its dialog open on purpose.
    void cleanup();
    void cleanupTestCase();
    void signInCard();
    void editTheProfile();
    void changeThePassword();
    void companyPages();
    void aNewPasswordSignsIn();

private:
    // Looked up on each call, so it follows the page now shown and is null once the program has
    // left the card.
    LoginPage *login() const { return m_session.page<LoginPage>(); }
    UserDetailsBody *profile() const { return m_session.window()->findChild<UserDetailsBody *>(); }
    bool openProfile();
    bool closeDialogs();
    // The column name is put into the text because SQL cannot bind a name as a parameter; the user
    // name is bound. Pass only column names written in this code.
    QVariant stored(const QString &column, const QString &userName) const
    {
        return m_db->value(QStringLiteral("SELECT %1 FROM users WHERE user_name = ?").arg(column), {userName});
    }

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
    // Used for both admin and the super-user. It no longer fits the super-user after the last
    // test.
    QString m_password;
};

// Signs nobody in, unlike a test that starts behind the card: the first test needs the card
// itself.
void TstE2eProfile::initTestCase()
{
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    m_password = StandinProcess::password();
}

void TstE2eProfile::cleanup()
{
    if (QTest::currentTestFailed())
        closeDialogs();
}

// The database reader is closed before the process that owns the file is stopped.
void TstE2eProfile::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

// Closes every open route, since the profile can have a form opened from it, and reports whether
// all dialogs were gone in time.
bool TstE2eProfile::closeDialogs()
{
    for (TModalRoute *route : TModalService::openRoutes(m_session.window()))
        route->close();
    return m_session.waitForNoDialog();
}

bool TstE2eProfile::openProfile()
{
    // A new width builds its face after a turn of the loop.
    const bool narrow = m_session.window()->width() < 1024;
    // Below 1024 the compact layout is due, so 420 waits for it and 1280 waits for the wide one.
    // Going on too early would pick up the layout of the old width and look for the button in the
    // wrong place.
    if (!QTest::qWaitFor([&] { return m_session.layout() && m_session.layout()->isCompact() == narrow; })) {
        qWarning("e2e: no layout for the window's width");
        return false;
    }
    TLayout *shell = m_session.layout();
    // Narrow, the person button is in the panel "More" slides in.
    if (shell->isCompact()) {
        TBottomBar *bar = shell->bottomBar();
        if (!bar || !m_session.reach(bar, "the bottom bar"))
            return false;
        // "More" is the last slot. The slots are rectangles inside one widget, not buttons, so the
        // click is aimed at the middle of that rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->slotRects().last().center().toPoint());
        // At 1.0 the panel has come in fully; before that the button is still moving and a click
        // could miss it.
        if (!QTest::qWaitFor([shell] { return shell->slideInSidebar()->value() == 1.0; })) {
            qWarning("e2e: \"More\" did not slide in");
            return false;
        }
    }
    // More than one button can bear this name, so the visible one is taken, and null tells the
    // wait to try again.
    const auto shownPerson = [this]() -> TButton * {
        for (TButton *button : m_session.window()->findChildren<TButton *>(QStringLiteral("profileButton")))
            if (button->isVisible())
                return button;
        return nullptr;
    };
    if (!QTest::qWaitFor([&] { return shownPerson() != nullptr; }))
        return false;
    TButton *person = shownPerson();
    if (!m_session.reach(person, "the profile button"))
        return false;
    if (!m_session.clickThrough(person, "the profile button"))
        return false;
    // The dialog is awaited first and its body after it, so that profile() is not null for the
    // caller.
    return m_session.waitForDialog(QStringLiteral("User Profile"))
           && QTest::qWaitFor([this] { return profile(); });
}

void TstE2eProfile::signInCard()
{
    QTRY_VERIFY_WITH_TIMEOUT(login(), 5000);
    QVERIFY(m_session.shot(QStringLiteral("profile-sign-in-1280-light")));

    // "Log in" with nothing typed: both messages, nothing sent.
    QVERIFY(m_session.clickThrough(login()->loginButton(), "Log in"));
    // Only the first message needs a wait; both belong to the same click, so the rest is compared
    // at once.
    QTRY_VERIFY(login()->usernameError()->isVisible());
    QCOMPARE(login()->usernameError()->text(), QStringLiteral("Please enter your username"));
    QCOMPARE(login()->passwordError()->text(), QStringLiteral("Please enter your password"));
    QVERIFY(m_session.shot(QStringLiteral("profile-sign-in-empty-1280-light")));

    // A wrong password: the service's toast, the card stays with its texts.
    QVERIFY(m_session.type(login()->usernameField(), QStringLiteral("admin"), "User Name"));
    QVERIFY(m_session.type(login()->passwordField(), QStringLiteral("not-the-password"), "Password"));
    qsizetype toasts = m_session.toasts().size();
    // Return is pressed right after typing the password, so the form is sent without touching the
    // button.
    m_session.press(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_session.toasts().size() > toasts, 10000);
    // The count from before the attempt is the index of the first new toast: with 2 toasts
    // earlier, the new one is at 2.
    QCOMPARE(m_session.toasts().at(toasts).kind, TToastKind::error);
    // The card must be idle again before its texts are compared and before the next attempt.
    QTRY_VERIFY_WITH_TIMEOUT(!login()->isBusy(), 10000);
    QVERIFY(login());
    QCOMPARE(login()->usernameField()->text(), QStringLiteral("admin"));
    QCOMPARE(login()->passwordField()->text(), QStringLiteral("not-the-password"));
    // The messages of the empty attempt must have gone now that both fields are filled.
    QVERIFY(!login()->usernameError()->isVisible());
    QVERIFY(m_session.shot(QStringLiteral("profile-sign-in-wrong-1280-light")));

    // Narrow and dark, the card fits the window.
    QVERIFY(m_session.resizeWidth(420));
    TThemeHost::instance().setMode(TThemeMode::dark);
    QTRY_VERIFY(TThemeHost::instance().isDark());
    // right() is the last column inside the card, so 419 still fits a window 420 wide.
    QTRY_VERIFY(login()->card()->geometry().right() < 420);
    QVERIFY(m_session.shot(QStringLiteral("profile-sign-in-420-dark")));
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.shot(QStringLiteral("profile-sign-in-1280-dark")));
    // Back to light, as the names of the pictures that follow say.
    TThemeHost::instance().setMode(TThemeMode::light);
    QTRY_VERIFY(!TThemeHost::instance().isDark());

    // Remember Me ticked by keyboard, then Return on the focused "Log in".
    QVERIFY(m_session.type(login()->passwordField(), m_password, "Password"));
    // The user name still holds admin from the refused attempt, so only the password had to be
    // typed again.
    QVERIFY(m_session.tabTo(login()->rememberMeBox(), "Remember Me"));
    m_session.press(Qt::Key_Space);
    QTRY_VERIFY(login()->rememberMeBox()->isChecked());
    QVERIFY(m_session.tabTo(login()->loginButton(), "Log in"));
    QVERIFY(m_session.shot(QStringLiteral("profile-sign-in-focused-login-1280-light")));
    toasts = m_session.toasts().size();
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("Login Successful"), toasts));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
    // The value is optional: a missing key gives an empty one, which does not equal true, so the
    // key must exist as well as be true.
    QCOMPARE(m_session.preferences().store()->getBool(QStringLiteral("isAuthenticated")), std::optional(true));
}

void TstE2eProfile::editTheProfile()
{
    QVERIFY(openProfile());
    QVERIFY(m_session.shot(QStringLiteral("profile-popup-1280-light")));
    // Taken before the form opens, so the toast awaited after Save is a new one.
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Edit Profile"), profile()), "Edit Profile"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Update User")));
    TModal *form = m_session.dialog();
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Phone Number"), form), QStringLiteral("0411222333"),
                           "Phone Number"));
    QVERIFY(m_session.shot(QStringLiteral("profile-update-1280-light")));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("User updated successfully"), toasts));
    // Saving closes the form and leads back to the profile, which is awaited before its label is
    // read.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.dialog(QStringLiteral("User Profile")), 5000);
    // The label is found by its object name. The new number must reach the popup without it being
    // opened again, and the next check looks for the same number in the database.
    QTRY_COMPARE(profile()->findChild<QLabel *>(QStringLiteral("Phone"))->text(), QStringLiteral("0411222333"));
    QCOMPARE(stored(QStringLiteral("phone_number"), QStringLiteral("admin")).toString(),
             QStringLiteral("0411222333"));

    // Narrow and dark, the popup and its form fit.
    QVERIFY(closeDialogs());
    // The popup was closed first because openProfile takes another way at this width, and the
    // layout has to change before it is used.
    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(openProfile());
    QVERIFY(m_session.shot(QStringLiteral("profile-popup-420-dark")));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Edit Profile"), profile()), "Edit Profile"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Update User")));
    QVERIFY(m_session.shot(QStringLiteral("profile-update-420-dark")));
    // Cancel leads back to the profile just as Save does, but sends nothing.
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Cancel"), m_session.dialog()), "Cancel"));
    QTRY_VERIFY_WITH_TIMEOUT(m_session.dialog(QStringLiteral("User Profile")), 5000);
    QVERIFY(closeDialogs());
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(openProfile());
    QVERIFY(m_session.shot(QStringLiteral("profile-popup-1280-dark")));
    QVERIFY(closeDialogs());
    QVERIFY(m_session.setDarkTheme(false));
}

// Both attempts here are meant to be refused, so admin's password stays as it was.
void TstE2eProfile::changeThePassword()
{
    QVERIFY(openProfile());
    QVERIFY(
        m_session.clickThrough(m_session.button(QStringLiteral("Change Password"), profile()), "Change Password"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Change Password")));
    TModal *form = m_session.dialog();
    // Save with nothing typed keeps the dialog.
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    // That a dialog stays open cannot be awaited, so the program is first left to finish its work
    // and the dialog is looked for afterwards.
    QVERIFY(m_session.idle());
    QVERIFY(m_session.dialog(QStringLiteral("Change Password")));
    QVERIFY(m_session.shot(QStringLiteral("profile-password-empty-1280-light")));

    // A weak new password: the service lists the rules it breaks.
    QVERIFY(
        m_session.type(m_session.field(QStringLiteral("Current Password"), form), m_password, "Current Password"));
    QVERIFY(m_session.type(m_session.field(QStringLiteral("New Password"), form), QStringLiteral("abc"),
                           "New Password"));
    // The same text as the new password, so the two agree and only the weak password is left to be
    // refused.
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Confirm Password"), form), QStringLiteral("abc"),
                           "Confirm Password"));
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    // A new toast is enough; its wording is not compared. The dialog stays open, and the next test
    // closes it.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.toasts().size() > toasts, 10000);
    QVERIFY(m_session.shot(QStringLiteral("profile-password-weak-1280-light")));
}

void TstE2eProfile::companyPages()
{
    // Closes the password dialog left by the test before; openProfile needs a window with nothing
    // over it.
    QVERIFY(closeDialogs());
    // An administrator's picture leads to the own company.
    QVERIFY(openProfile());
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Company"), profile()), "Company"));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/company"), 5000);
    QVERIFY(m_session.waitForNoDialog());
    CompanyScreen *company = nullptr;
    // The route changes before the data arrives, so the picture waits until the screen has its
    // company.
    QTRY_VERIFY_WITH_TIMEOUT((company = m_session.page<CompanyScreen>()) && company->company(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("profile-company-1280-light")));

    // The super-user's leads to the companies list.
    QVERIFY(m_session.signOut());
    // The same button is pressed as another user, so only the role can make the difference between
    // /company and /companies.
    QVERIFY(m_session.signIn(QStringLiteral("superuser"), m_password));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
    QVERIFY(openProfile());
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Company"), profile()), "Company"));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/companies"), 5000);
    QVERIFY(m_session.waitForNoDialog());
    QTRY_VERIFY_WITH_TIMEOUT(m_session.page<CompaniesScreen>(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("profile-companies-1280-light")));
    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(m_session.shot(QStringLiteral("profile-companies-1280-dark")));
    QVERIFY(m_session.resizeWidth(420));
    QVERIFY(m_session.shot(QStringLiteral("profile-companies-420-dark")));
    // Wide and light again for the last test, whose popup is opened from the wide layout.
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(false));
}

void TstE2eProfile::aNewPasswordSignsIn()
{
    // Last: the change ends the tokens signed before it.
    const QString hashBefore = stored(QStringLiteral("password_hash"), QStringLiteral("superuser")).toString();
    // The stored hash was read first, as it can only be compared with the later one if taken
    // before the change.
    QVERIFY(openProfile());
    QVERIFY(
        m_session.clickThrough(m_session.button(QStringLiteral("Change Password"), profile()), "Change Password"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Change Password")));
    TModal *form = m_session.dialog();
    // Mixes upper and lower case, digits and a sign, unlike the "abc" refused earlier.
    const QString fresh = QStringLiteral("Quarry#Lane2026");
    QVERIFY(
        m_session.type(m_session.field(QStringLiteral("Current Password"), form), m_password, "Current Password"));
    QVERIFY(m_session.type(m_session.field(QStringLiteral("New Password"), form), fresh, "New Password"));
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Confirm Password"), form), fresh, "Confirm Password"));
    const qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.tabTo(m_session.button(QStringLiteral("Save"), form), "Save"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("Password changed successfully"), toasts));
    // A different hash shows that the change was stored, without the test having to know how the
    // hash is made.
    QVERIFY(stored(QStringLiteral("password_hash"), QStringLiteral("superuser")).toString() != hashBefore);
    // The change ended this sign-in: the sign-in card asks for the new password.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/login"), 10000);
    QVERIFY(m_session.waitForNoDialog());
    // Signing in with the new password proves that it works. Any test added after this one has to
    // use it for the super-user too, since m_password still holds the old one.
    QVERIFY(m_session.signIn(QStringLiteral("superuser"), fresh));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

// The include below it brings in the code moc makes for this class, needed because a Q_OBJECT
// class is declared in a .cpp file.
TALLYVANE_E2E_MAIN(TstE2eProfile)

#include "tst_e2e_profile.moc"
