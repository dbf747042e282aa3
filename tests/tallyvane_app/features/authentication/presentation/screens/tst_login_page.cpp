/*
 * Drives the login page against a scripted back end, with real key presses and clicks, and checks
 * what is shown, sent and navigated to. Each test gets new preferences, a new back end and a new
 * page, while navigation is caught in a list instead of being carried out. Replies come late on
 * purpose, so the busy state can be seen before the answer arrives. The later tests compare style
 * sheets, fonts and grabbed pixels to check the look in both themes. Theme settings live in a
 * shared host, so the tests that change them put them back on leaving.
 */
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/clients/api_client.h"
#include "features/authentication/presentation/screens/login_page.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/authentication/presentation/services/validators.h"
#include "features/users/presentation/services/validation_rules.h"
#include "injection_container.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "support/event_loop_idle.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

namespace {
const QString loginPath = QStringLiteral("/api/Authentication/login");

// The messages of every rule, "-" for a pass.
QStringList outcomes(const QList<ValidationRules::Rule> &rules, const std::optional<QString> &value)
{
    QStringList out;
    // Every rule is asked, even after one has failed, so a value's result always has one entry per
    // rule, in the order of the rules.
    for (const auto &rule : rules)
        out << rule(value).value_or("-");
    return out;
}
} // namespace

class TestLoginPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fieldValidators_data();
    void fieldValidators();
    void phoneRules_data();
    void phoneRules();
    void emailRules_data();
    void emailRules();
    void emptyFieldsShowMessagesAndSendNothing_data();
    void emptyFieldsShowMessagesAndSendNothing();
    void textIsSentAsTyped();
    void signInFromTheKeyboardAlone_data();
    void signInFromTheKeyboardAlone();
    void busyWhileTheSignInRuns();
    void returnWhileSigningInStartsNoSecondSignIn();
    void wrongCredentialsKeepThePage();
    void eyeButtonShowsAndHidesThePassword();
    void cardWidthFollowsTheWindow_data();
    void cardWidthFollowsTheWindow();
    void lookFollowsThemeWidthAndEye_data();
    void lookFollowsThemeWidthAndEye();
    void rememberMeBoxStandsOutOfTheCard_data();
    void rememberMeBoxStandsOutOfTheCard();
    void focusedLoginButtonShowsIt_data();
    void focusedLoginButtonShowsIt();

private:
    void answerSlowly(int status = 200);

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<LoginPage> m_page;
    // Targets given to the navigator since the last clear, in order of arrival.
    QStringList m_navigations;
};

// The order matters: the back end must exist before the client is pointed at it, and the navigator
// must be in place before anything can navigate. The page is made last, when the services have
// been registered anew.
void TestLoginPage::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    registerAgainst(*m_backend);
    m_navigations.clear();
    LoginService::setNavigator([this](const ViewContext &, const QString &to) { m_navigations << to; });
    QCoro::waitFor(sl().get<LoginService>()->logout({}));
    // Drops whatever the sign-out above sent to the navigator, so that a test's list holds only
    // its own navigations.
    m_navigations.clear();
    m_page = std::make_unique<LoginPage>();
    m_page->resize(1000, 700);
    m_page->show();
}

// Takes things down in reverse, the page before the back end it talks to. The navigator holds a
// pointer to this object and is replaced at the end, so no later call can reach it.
void TestLoginPage::cleanup()
{
    m_page.reset();
    m_backend.reset();
    m_prefs.reset();
    LoginService::setNavigator({});
}

// Scripts the login answer: a valid reply for 200, an error message for any other status. The
// delay of 300 milliseconds leaves time to look at the page, or press more keys, while the request
// is still open.
void TestLoginPage::answerSlowly(int status)
{
    // One hour ahead of the machine's clock; the default expiry of claims() is a fixed moment that
    // a running clock leaves behind.
    const qint64 future = QDateTime::currentSecsSinceEpoch() + 3600;
    ScriptedResponse response = status == 200
                                    ? ScriptedResponse::json(reply(jwt(claims("Admin", future))))
                                    : ScriptedResponse::json({{"messages", {"Invalid credentials"}}}, status);
    response.delayMs = 300;
    m_backend->on("POST", loginPath, response);
}

void TestLoginPage::fieldValidators_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("absent") << std::optional<QString>() << "Please enter your username"
                            << "Please enter your password";
    QTest::newRow("empty") << std::optional<QString>("") << "Please enter your username"
                           << "Please enter your password";
    // Only an absent or empty value is refused; blanks are not trimmed. That is what lets
    // textIsSentAsTyped sign in with a user name of three spaces.
    QTest::newRow("three spaces pass") << std::optional<QString>("   ") << "-"
                                       << "-";
}

void TestLoginPage::fieldValidators()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QCOMPARE(Validators::validateUsername(value).value_or("-"), user);
    QCOMPARE(Validators::validatePassword(value).value_or("-"), password);
}

void TestLoginPage::phoneRules_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("ten digits from 0") << std::optional<QString>("0412345678") << QStringList{"-", "-"};
    // Both rules report independently: nine digits starting with 4 break the length and the
    // leading zero at once, while eleven digits from 0 break only the length.
    QTest::newRow("nine digits, no 0") << std::optional<QString>(
        "412345678") << QStringList{"Mobile number must be 10 digits", "Mobile number must start with 0"};
    QTest::newRow("eleven digits from 0")
        << std::optional<QString>("04123456789") << QStringList{"Mobile number must be 10 digits", "-"};
    // Ten characters beginning with 0 are enough; the rules do not look at whether the rest are
    // digits.
    QTest::newRow("letters pass") << std::optional<QString>("04abcdefgh") << QStringList{"-", "-"};
    QTest::newRow("absent") << std::optional<QString>()
                            << QStringList{"Mobile number must be 10 digits", "Mobile number must start with 0"};
}

void TestLoginPage::phoneRules()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(QStringList, messages);
    QCOMPARE(outcomes(ValidationRules::phoneRules(), value), messages);
}

void TestLoginPage::emailRules_data()
{
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QStringList>("messages");
    const QString at = "Email must contain an \"@\" symbol";
    const QString domain = "Email must contain a valid domain (e.g., example.com)";
    const QString length = "Email must be at least 5 characters long";
    QTest::newRow("five characters pass") << std::optional<QString>("a@b.c") << QStringList{"-", "-", "-"};
    // The dot must come after the at sign when there is one, so "a.b@cd" fails the domain rule.
    // Without an at sign, as in "abc.de" below, any dot satisfies that rule and only the missing
    // symbol is reported.
    QTest::newRow("dot only before the at") << std::optional<QString>("a.b@cd") << QStringList{"-", domain, "-"};
    QTest::newRow("dot right after the at") << std::optional<QString>("ab@.cd") << QStringList{"-", "-", "-"};
    QTest::newRow("dot and no at") << std::optional<QString>("abc.de") << QStringList{at, "-", "-"};
    QTest::newRow("four characters") << std::optional<QString>("@b.c") << QStringList{"-", "-", length};
    QTest::newRow("absent") << std::optional<QString>() << QStringList{at, domain, length};
}

void TestLoginPage::emailRules()
{
    QFETCH(std::optional<QString>, value);
    QFETCH(QStringList, messages);
    QCOMPARE(outcomes(ValidationRules::emailRules(), value), messages);
}

void TestLoginPage::emptyFieldsShowMessagesAndSendNothing_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userMessage"); // "-" for none
    QTest::addColumn<QString>("passwordMessage");
    QTest::newRow("both empty") << ""
                                << ""
                                << "Please enter your username"
                                << "Please enter your password";
    QTest::newRow("only the user name") << "ada"
                                        << ""
                                        << "-"
                                        << "Please enter your password";
    QTest::newRow("only the password") << ""
                                       << "secret"
                                       << "Please enter your username"
                                       << "-";
}

void TestLoginPage::emptyFieldsShowMessagesAndSendNothing()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, userMessage);
    QFETCH(QString, passwordMessage);
    // A label counts as visible only if its parents are shown too, which holds because init()
    // shows the page.
    const auto shown = [](QLabel *error) { return error->isVisible() ? error->text() : QStringLiteral("-"); };

    QTest::keyClicks(m_page->usernameField(), user);
    QTest::keyClicks(m_page->passwordField(), password);
    QTest::mouseClick(m_page->loginButton(), Qt::LeftButton);
    QCOMPARE(shown(m_page->usernameError()), userMessage);
    QCOMPARE(shown(m_page->passwordError()), passwordMessage);
    QVERIFY(!m_page->isBusy());
    // An empty request list proves something only once the page and the client have come to rest;
    // checked at once, it would miss a request still on its way.
    QVERIFY(EventLoopIdle::wait({m_page.get(), sl().get<ApiClient>().get()}));
    QVERIFY(m_backend->requests().isEmpty());
    // Messages are recomputed at the next press, not while typing.
    if (user.isEmpty()) {
        QTest::keyClicks(m_page->usernameField(), "ada");
        QVERIFY(m_page->usernameError()->isVisible());
    }
}

void TestLoginPage::textIsSentAsTyped()
{
    answerSlowly();
    QTest::keyClicks(m_page->usernameField(), "   ");
    QTest::keyClick(m_page->usernameField(), Qt::Key_Return);
    // A widget has the focus only in the active window, so the check is let off where the platform
    // did not activate the page.
    QVERIFY(m_page->passwordField()->hasFocus() || !m_page->isActiveWindow());
    QTest::keyClicks(m_page->passwordField(), " pw ");
    // Clicks near the left edge, at half height, where the box itself sits; the default would be
    // the middle of the widget, which can lie beyond the label's end.
    QTest::mouseClick(m_page->rememberMeBox(), Qt::LeftButton, {},
                      QPoint(5, m_page->rememberMeBox()->height() / 2));
    QVERIFY(m_page->rememberMeBox()->isChecked());
    QTest::keyClick(m_page->passwordField(), Qt::Key_Return);
    QTRY_COMPARE(m_backend->requestsTo(loginPath).size(), 1);
    const auto body = m_backend->requestsTo(loginPath).first().json();
    QCOMPARE(QString::fromStdString(body["username"].get<std::string>()), QString("   "));
    QCOMPARE(QString::fromStdString(body["password"].get<std::string>()), QString(" pw "));
    QTRY_COMPARE(m_navigations, QStringList{"/processing-time"});
}

void TestLoginPage::signInFromTheKeyboardAlone_data()
{
    QTest::addColumn<bool>("addedToAShownWindow");
    QTest::newRow("first page of the window") << false;
    QTest::newRow("after a sign-out, into the shown window") << true;
}

// Goes through the whole form without setting the focus by hand: each key goes to whatever widget
// has the focus, so a wrong tab order or a lost focus fails the test. The two rows differ in
// whether the window is on screen before the page joins it.
void TestLoginPage::signInFromTheKeyboardAlone()
{
    QFETCH(bool, addedToAShownWindow);
    answerSlowly();
    // The page made by init() goes away, so that the one built below is the only login page that
    // could take the focus.
    m_page.reset();
    // As the router places it: a page made on its own, then put into the window.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    window.resize(1000, 700);
    auto *page = new LoginPage;
    if (addedToAShownWindow) {
        auto *before = new QLineEdit(&window); // what had the focus before
        column->addWidget(before);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        // The focused field dies before the page is added, as when a previous page is taken away.
        // The window is then active but none of its widgets has the focus, and the page has to
        // claim it itself.
        delete before;
        page->setParent(&window);
        column->addWidget(page);
        // Showing a window brings up its children, but this window is already on screen, so the
        // page needs a show of its own.
        page->show();
    } else {
        page->setParent(&window);
        column->addWidget(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QCOMPARE(QApplication::focusWidget(), page->usernameField());

    QTest::keyClicks(QApplication::focusWidget(), "ada");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), page->passwordField());
    QTest::keyClicks(QApplication::focusWidget(), "pw");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab from the password leads to the box, so the eye button is not a stop on the way.
    QCOMPARE(QApplication::focusWidget(), page->rememberMeBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page->loginButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_backend->requestsTo(loginPath).size(), 1);
    const auto body = m_backend->requestsTo(loginPath).first().json();
    // Comparing the dumped text checks the field names, their order and the absence of further
    // fields in one go.
    QCOMPARE(QString::fromStdString(body.dump()),
             QString(R"({"username":"ada","password":"pw","rememberMe":true})"));
    QTRY_COMPARE(m_navigations, QStringList{"/processing-time"});
}

void TestLoginPage::busyWhileTheSignInRuns()
{
    answerSlowly();
    QSignalSpy busy(m_page.get(), &LoginPage::busyChanged);
    QTest::keyClicks(m_page->usernameField(), "ada");
    QTest::keyClicks(m_page->passwordField(), "pw");
    QTest::mouseClick(m_page->loginButton(), Qt::LeftButton);
    QVERIFY(m_page->isBusy());
    QVERIFY(!m_page->loginButton()->isEnabled());
    QVERIFY(m_page->loginButton()->text().isEmpty());
    // One signal when the sign-in starts and one when it ends; the second arrives only after the
    // delayed reply, hence the wait.
    QTRY_COMPARE(busy.count(), 2);
    QVERIFY(!m_page->isBusy());
    QCOMPARE(m_page->loginButton()->text(), QString("Log in"));
    QVERIFY(m_page->loginButton()->isEnabled());
}

void TestLoginPage::returnWhileSigningInStartsNoSecondSignIn()
{
    answerSlowly();
    QTest::keyClicks(m_page->usernameField(), "ada");
    QTest::keyClicks(m_page->passwordField(), "pw");
    QTest::keyClick(m_page->passwordField(), Qt::Key_Return);
    // Pressed while the first request is still open, as the reply takes 300 milliseconds. Return
    // and the keypad's Enter are different keys, so both are tried.
    QTest::keyClick(m_page->passwordField(), Qt::Key_Return);
    QTest::keyClick(m_page->passwordField(), Qt::Key_Enter);
    QTRY_VERIFY(!m_page->isBusy());
    // A second request could start after the first has ended, so the count is taken only when
    // everything is at rest.
    QVERIFY(EventLoopIdle::wait({m_page.get(), sl().get<ApiClient>().get()}));
    QCOMPARE(m_backend->requestsTo(loginPath).size(), 1);
}

void TestLoginPage::wrongCredentialsKeepThePage()
{
    // Must exist before the sign-in starts, so that it is there to record the toast the failure
    // raises.
    ToastRecorder toasts;
    answerSlowly(400);
    QTest::keyClicks(m_page->usernameField(), "ada");
    QTest::keyClicks(m_page->passwordField(), "wrong");
    QTest::mouseClick(m_page->loginButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_page->isBusy());
    QCOMPARE(toasts.toasts().size(), 1);
    QCOMPARE(toasts.toasts().first().kind, TToastKind::error);
    QCOMPARE(m_page->usernameField()->text(), QString("ada"));
    QCOMPARE(m_page->passwordField()->text(), QString("wrong"));
    QVERIFY(m_navigations.isEmpty());
    QCOMPARE(LoginService::authState(), AuthState::failed);
}

void TestLoginPage::eyeButtonShowsAndHidesThePassword()
{
    QTest::keyClicks(m_page->passwordField(), "secret");
    QCOMPARE(m_page->passwordField()->echoMode(), QLineEdit::Password);
    m_page->passwordToggle()->trigger();
    QVERIFY(!m_page->isPasswordHidden());
    QCOMPARE(m_page->passwordField()->echoMode(), QLineEdit::Normal);
    m_page->passwordToggle()->trigger();
    QCOMPARE(m_page->passwordField()->echoMode(), QLineEdit::Password);
    QCOMPARE(m_page->passwordField()->text(), QString("secret"));
}

// Up to 600 pixels the card takes nine tenths of the window, so 500 gives 450 and 600 gives 540.
// From 601 on it is 400 wide, and the last two rows sit on either side of that edge.
void TestLoginPage::cardWidthFollowsTheWindow_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("card");
    QTest::newRow("500 wide") << 500 << 450;
    QTest::newRow("600 wide") << 600 << 540;
    QTest::newRow("601 wide") << 601 << 400;
}

void TestLoginPage::cardWidthFollowsTheWindow()
{
    QFETCH(int, window);
    QFETCH(int, card);
    m_page->resize(window, 700);
    auto *surface = m_page->card();
    // The surface is 16 pixels wider than the expected width on each side: for a card of 450 it
    // measures 482.
    QCOMPARE(surface->width() - 2 * 16, card);
}

void TestLoginPage::lookFollowsThemeWidthAndEye_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("passwordShown");
    QTest::addColumn<int>("titlePx");
    QTest::newRow("dark") << true << 1000 << false << 32;
    QTest::newRow("narrow: mobile text scale") << false << 500 << false << 38;
    QTest::newRow("dark, narrow, password shown") << true << 500 << true << 38;
    QTest::newRow("password shown only") << false << 1000 << true << 32;
}

void TestLoginPage::lookFollowsThemeWidthAndEye()
{
    // The page skips re-applying what did not change; what did must still reach the widgets.
    QFETCH(bool, dark);
    QFETCH(int, window);
    QFETCH(bool, passwordShown);
    QFETCH(int, titlePx);
    auto eyeImage = [this] { return m_page->passwordToggle()->icon().pixmap(QSize(20, 20)).toImage(); };
    // Taken before the theme, width or eye changes, as the picture the last check compares with.
    const QImage eyeBefore = eyeImage();
    auto *title = m_page->card()->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(title && title->text() == QLatin1String("Tallyvane"));
    // A failed check returns from the test at once; the guard still sets the shared theme back to
    // light for the tests that follow.
    const auto restoreMode = qScopeGuard([] { TThemeHost::instance().setMode(TThemeMode::light); });

    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
    m_page->resize(window, 700);
    if (passwordShown)
        m_page->passwordToggle()->trigger();

    const TColorScheme &scheme = dark ? TColorScheme::dark() : TColorScheme::light();
    for (QLineEdit *field : {m_page->usernameField(), m_page->passwordField()})
        QVERIFY2(field->styleSheet().contains(scheme.outline.name()), qPrintable(field->styleSheet()));
    QVERIFY(m_page->loginButton()->styleSheet().contains(scheme.primary.color().name()));
    QVERIFY(m_page->usernameError()->styleSheet().contains(scheme.error.color().name()));
    QCOMPARE(title->font().pixelSize(), titlePx);
    // The fields scale along with the title: 14 pixels beside a title of 32, and 17 beside one of
    // 38.
    QCOMPARE(m_page->usernameField()->font().pixelSize(), titlePx == 32 ? 14 : 17);
    // "Log in" keeps its sheet's weight whatever font the page sets after it.
    QCOMPARE(m_page->loginButton()->font().weight(), QFont::DemiBold);
    QCOMPARE(m_page->passwordToggle()->toolTip(),
             passwordShown ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
    // The icon must change with the theme or the eye, and must not change with the width alone: in
    // the row that is only narrow, both pictures have to be equal.
    QCOMPARE(eyeImage() != eyeBefore, dark || passwordShown);
}

void TestLoginPage::rememberMeBoxStandsOutOfTheCard_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("light") << false << false;
    QTest::newRow("light, ticked") << false << true;
    QTest::newRow("dark") << true << false;
    QTest::newRow("dark, ticked") << true << true;
}

void TestLoginPage::rememberMeBoxStandsOutOfTheCard()
{
    // The running program gives the whole application the theme's palette, which the
    // platform's checkbox draws its box from.
    QFETCH(bool, dark);
    QFETCH(bool, ticked);
    const auto restore = qScopeGuard([] {
        TThemeHost::instance().setMode(TThemeMode::light);
        TThemeHost::instance().setApplyToApplication(false);
    });
    TThemeHost::instance().setApplyToApplication(true);
    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
    QCheckBox *box = m_page->rememberMeBox();
    box->setChecked(ticked);
    // Lets pending palette and repaint events run before the card is grabbed.
    QApplication::processEvents();

    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // Also guards the scan below, which would look at no pixel if the style returned an empty
    // rectangle.
    QVERIFY(indicator.width() >= 14);
    const QImage card = m_page->card()->grab().toImage();
    const QPoint at = box->mapTo(m_page->card(), indicator.topLeft());
    // Sampled four pixels to the left of the box at half its height, where only the card should
    // be.
    const QColor ground = card.pixelColor(at + QPoint(-4, indicator.height() / 2));
    // The box's edge or fill must differ clearly from the card around it.
    int contrast = 0;
    for (int y = 0; y < indicator.height(); ++y)
        for (int x = 0; x < indicator.width(); ++x)
            contrast = std::max(contrast,
                                std::abs(card.pixelColor(at + QPoint(x, y)).lightness() - ground.lightness()));
    // Lightness runs from 0 to 255 and the strongest pixel counts: on a ground of 255, an edge of
    // 180 differs by 75 and passes, one of 200 differs by 55 and fails.
    QVERIFY2(contrast >= 70, qPrintable(QStringLiteral("the box differs from the card by %1").arg(contrast)));
}

void TestLoginPage::focusedLoginButtonShowsIt_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestLoginPage::focusedLoginButtonShowsIt()
{
    // Tabbed to, "Log in" takes Return: the user must see that it has the keyboard.
    QFETCH(bool, dark);
    const auto restore = qScopeGuard([] { TThemeHost::instance().setMode(TThemeMode::light); });
    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QPushButton *login = m_page->loginButton();
    // Moves the focus off the button first, so that the idle picture really shows it without the
    // focus. The Tab reason makes both moves count as keyboard navigation, which a style may draw
    // differently from a click.
    m_page->usernameField()->setFocus(Qt::TabFocusReason);
    const QImage idle = login->grab().toImage();
    login->setFocus(Qt::TabFocusReason);
    QVERIFY(login->hasFocus());
    const QImage focused = login->grab().toImage();
    QCOMPARE(focused.size(), idle.size());
    // A frame round the button: many pixels change clearly.
    int changed = 0;
    for (int y = 0; y < idle.height(); ++y)
        for (int x = 0; x < idle.width(); ++x)
            if (std::abs(idle.pixelColor(x, y).lightness() - focused.pixelColor(x, y).lightness()) >= 60)
                ++changed;
    // The limit is one full row of pixels. On a button of 100 by 40, a frame one pixel thick
    // changes 276 pixels and passes, while a small mark of 50 does not.
    QVERIFY2(changed >= idle.width(), qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestLoginPage)
#include "tst_login_page.moc"
