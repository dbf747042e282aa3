/*
 * Drives the permissions page with mouse and key events while a scripted back end answers it. The
 * fixture set up before each test scripts the policies, roles and claims; a helper then opens the
 * page, picks the role Guest and the policy Users, and hands over a screen with three claim cards
 * and an empty request log. Tests that change a claim script the PUT reply first, press a switch,
 * answer the question and compare the cards with the requests sent. The layout tests resize the
 * window or a lone card and check where cards, labels and switches end up.
 */
#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/users/presentation/screens/users_permissions_screen.h"
#include "features/users/presentation/widgets/claim_switch_card.h"
#include "injection_container.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "support/backend_fixture.h"
#include "support/event_loop_idle.h"
#include "support/toast_recorder.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace {
const QString guestUsersPath = QStringLiteral("/api/Roles/Guest/Policies/Users/Permissions");
const QString putPath = QStringLiteral("/api/Roles/Guest/Permissions");

Json claim(const char *value, bool selected)
{
    return Json{{"type", "Permission"}, {"value", value}, {"selected", selected}};
}

// The signed-in Admin's claims. Export is absent here, so of Guest's four claims below the page is
// expected to show three: View, Modify and Delete.
const Json ownClaims = Json::array({claim("Permissions.Users.View", true), claim("Permissions.Users.Modify", true),
                                    claim("Permissions.Users.Delete", true)});
const Json guestUsers = Json::array({claim("Permissions.Users.View", true),
                                     claim("Permissions.Users.Modify", false),
                                     claim("Permissions.Users.Delete", true),
                                     claim("Permissions.Users.Export", true)}); // not the signed-in role's

void tap(QWidget *w)
{
    // A failed check returns from this helper only; the calling test runs on to its next line with
    // the failure recorded.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Serves both selects of the page, whatever their value types: it opens the popup, waits for the
// row whose title matches exactly and clicks it.
template<typename S>
void choose(S *select, const QString &title)
{
    select->showPopup();
    TListCard *row = nullptr;
    QTRY_VERIFY(select->popupList());
    // The rows may come later than the popup, so the search is repeated until one matches or the
    // time runs out. The match leaves the lambda through row.
    QTRY_VERIFY([&] {
        for (TListCard *card : select->popupList()->template findChildren<TListCard *>())
            if (card->config().title == title)
                row = card;
        return row != nullptr;
    }());
    tap(row);
}

// Gives one short text per card in card order, such as "View+" for a switch that is on and
// "Modify-" for one that is off. One comparison then covers labels, order and states.
QStringList shown(const UsersPermissionsScreen &screen)
{
    QStringList out;
    for (const ClaimSwitchCard *card : screen.claimCards())
        out << card->text() + (card->switchControl()->isOn() ? "+" : "-");
    return out;
}

// The text has to match in full. A label hidden somewhere below root does not count, while root
// itself need not be on the screen.
bool showsLabel(QWidget *root, const QString &text)
{
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root) && label->text() == text)
            return true;
    return false;
}
} // namespace

// The permissions page against a scripted back end: a role and a policy chosen with the
// mouse, and the claim switches changed after their question.
class TestUsersPermissionsScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choosingShowsTheSharedClaims();
    void oneSwitch_data();
    void oneSwitch();
    void allSwitchSendsEveryShownClaim();
    void pageLetsItsFrameShowThrough();
    void keyboardTurnsASwitchInPlace();
    void narrowCardsShowTheirWholeLabel();
    void aLongLabelStandsAboveItsSwitch();

private:
    std::unique_ptr<UsersPermissionsScreen> chosen();

    std::unique_ptr<BackendFixture> m_env;
};

void TestUsersPermissionsScreen::init()
{
    m_env = std::make_unique<BackendFixture>(sl());
    registerRecordModules(sl(), m_env->store());
    // The role has to be the one in the path that serves ownClaims below, or the page would ask
    // for claims that have no scripted reply.
    m_env->store()->setString(AuthPreferenceKeys::userRole, QStringLiteral("Admin"));
    m_env->backend().on("GET", "/api/Permissions/policies",
                        ScriptedResponse::json(Json::array({"Users", "Products"})));
    m_env->backend().on("GET", "/api/Roles/Admin/Permissions", ScriptedResponse::json(ownClaims));
    // Two roles, the number the tests wait for before they open the role select.
    m_env->backend().on(
        "GET", "/api/Roles",
        ScriptedResponse::json(Json::array({Json{{"id", "r-1"}, {"name", "Guest"}, {"priority", 5}},
                                            Json{{"id", "r-2"}, {"name", "Admin"}, {"priority", 1}}})));
    m_env->backend().on("GET", guestUsersPath, ScriptedResponse::json(guestUsers));
}

void TestUsersPermissionsScreen::cleanup()
{
    m_env.reset();
}

// Returns null when one of its waits runs out, so a caller checks the pointer before using it.
// QVERIFY does not fit here, as by default it returns without a value.
std::unique_ptr<UsersPermissionsScreen> TestUsersPermissionsScreen::chosen()
{
    auto screen = std::make_unique<UsersPermissionsScreen>();
    screen->resize(1280, 800);
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get()))
        return nullptr;
    if (!QTest::qWaitFor([&] { return screen->state()->roles().size() == 2; }))
        return nullptr;
    // The path of the claims holds both the role and the policy, so the cards can only be waited
    // for after the second choice.
    choose(screen->roleSelect(), QStringLiteral("Guest"));
    choose(screen->policySelect(), QStringLiteral("Users"));
    if (!QTest::qWaitFor([&] { return screen->claimCards().size() == 3; }))
        return nullptr;
    // Forgets the requests made while loading. A later fetch of the same claims then counts as 1,
    // and a PUT count starts at 0.
    m_env->backend().clearRequests();
    return screen;
}

void TestUsersPermissionsScreen::choosingShowsTheSharedClaims()
{
    // Makes the two choices step by step instead of calling chosen(), to look at the page in
    // between: the card for all claims stays hidden with no choice and with a role alone.
    auto screen = std::make_unique<UsersPermissionsScreen>();
    screen->resize(1280, 800);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QTRY_COMPARE(screen->state()->roles().size(), 2);
    QVERIFY(!screen->allCard()->isVisible()); // nothing chosen yet
    choose(screen->roleSelect(), QStringLiteral("Guest"));
    // Waits until the select shows the role, so that the check after it sees the page with the
    // choice taken.
    QTRY_COMPARE(screen->roleSelect()->editor()->text(), QStringLiteral("Guest"));
    QVERIFY(!screen->allCard()->isVisible());
    choose(screen->policySelect(), QStringLiteral("Users"));

    QTRY_COMPARE(shown(*screen), (QStringList{"View+", "Modify-", "Delete+"}));
    QVERIFY(screen->allCard()->isVisible());
    // Modify is off, and one claim that is off is enough to keep the switch for all of them off.
    QVERIFY(!screen->allCard()->switchControl()->isOn());
    QVERIFY(showsLabel(screen.get(), QStringLiteral("Permissions")));
    // Three to a row, each 80 high.
    const QList<ClaimSwitchCard *> cards = screen->claimCards();
    QCOMPARE(cards.at(0)->y(), cards.at(2)->y());
    QCOMPARE(cards.at(0)->height(), 80);
}

void TestUsersPermissionsScreen::oneSwitch_data()
{
    // Index 0 is View, which starts on, and index 1 is Modify, which starts off. The column puts
    // counts the PUT requests, and after lists the cards once the page has settled.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("answer"); // "yes", "no" or "escape"
    QTest::addColumn<ScriptedResponse>("reply");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("puts");
    QTest::addColumn<QStringList>("after");

    // This reply also serves the enable row, where it names View as off although Modify was
    // pressed. That row expects View+ and Modify+, so the claims in the reply must not reach the
    // cards.
    const ScriptedResponse echo = ScriptedResponse::json(
        Json{{"roleId", "r-1"}, {"roleClaims", Json::array({claim("Permissions.Users.View", false)})}});
    QTest::newRow("disable, yes") << 0 << "yes" << echo << "Confirm Disable" << 1
                                  << QStringList{"View-", "Modify-", "Delete+"};
    QTest::newRow("disable, no") << 0 << "no" << echo << "Confirm Disable" << 0
                                 << QStringList{"View+", "Modify-", "Delete+"};
    QTest::newRow("disable, question closed")
        << 0 << "escape" << echo << "Confirm Disable" << 0 << QStringList{"View+", "Modify-", "Delete+"};
    QTest::newRow("enable, yes") << 1 << "yes" << echo << "Confirm Enable" << 1
                                 << QStringList{"View+", "Modify+", "Delete+"};
    // Refused: the claims are fetched again, and the service still holds the claim.
    QTest::newRow("disable, refused") << 0 << "yes" << ScriptedResponse::json(Json{{"message", "Nope"}}, 400)
                                      << "Confirm Disable" << 1 << QStringList{"View+", "Modify-", "Delete+"};
}

void TestUsersPermissionsScreen::oneSwitch()
{
    QFETCH(int, index);
    QFETCH(QString, answer);
    QFETCH(ScriptedResponse, reply);
    QFETCH(QString, question);
    QFETCH(int, puts);
    QFETCH(QStringList, after);

    m_env->backend().on("PUT", putPath, reply);
    const auto screen = chosen();
    QVERIFY(screen);
    const QStringList before = shown(*screen);
    tap(screen->claimCards().at(index)->switchControl());
    TAlert *alert = nullptr;
    // The assignment is the condition: each try looks the alert up again, and the one found stays
    // in the variable for the steps below.
    QTRY_VERIFY((alert = TAlertService::shownAlert(screen.get())));
    QVERIFY(showsLabel(alert, question));
    QCOMPARE(shown(*screen), before); // nothing moves before the answer
    // Escape ends the question without pressing either button, and its row expects the same result
    // as a no.
    if (answer == "escape")
        QTest::keyClick(TModalService::openRoutes(screen.get()).last()->modal(), Qt::Key_Escape);
    else
        tap(answer == "yes" ? alert->confirmButton() : alert->cancelButton());

    QTRY_VERIFY(!TAlertService::shownAlert(screen.get()));
    // Where no PUT is expected this holds at once and proves little; the count repeated after the
    // idle wait at the end is what would catch a late request.
    QTRY_COMPARE(m_env->backend().requestsTo(putPath).size(), puts);
    QTRY_COMPARE(shown(*screen), after);
    // The log was emptied after loading, so the one request here is the reload that follows the
    // refusal. It brings View back as selected, which is why that row ends with View+.
    if (reply.status != 200)
        QTRY_COMPARE(m_env->backend().requestsTo(guestUsersPath).size(), 1);
    QVERIFY(EventLoopIdle::wait({screen.get(), sl().get<ApiClient>().get()}));
    QCOMPARE(m_env->backend().requestsTo(putPath).size(), puts);
}

void TestUsersPermissionsScreen::allSwitchSendsEveryShownClaim()
{
    // The reply is the request's own body, so the claims the page gets back are the ones it sent.
    m_env->backend().on("PUT", putPath,
                        [](const ReceivedRequest &request) { return ScriptedResponse::json(request.json()); });
    const auto screen = chosen();
    QVERIFY(screen);
    // Made before the switch is pressed. Its whole list is compared at the end, so a second toast
    // would fail the test too.
    ToastRecorder recorder;
    tap(screen->allCard()->switchControl());
    TAlert *alert = nullptr;
    QTRY_VERIFY((alert = TAlertService::shownAlert(screen.get())));
    QVERIFY(showsLabel(alert, QStringLiteral("Confirm Enable All")));
    tap(alert->confirmButton());

    QTRY_COMPARE(m_env->backend().requestsTo(putPath).size(), 1);
    const Json claims = m_env->backend().requestsTo(putPath).first().json().at("roleClaims");
    // Three is the number of cards: View and Delete go out along with Modify although they were on
    // already, and Guest's Export is not counted in.
    QCOMPARE(int(claims.size()), 3);
    for (const Json &c : claims)
        QCOMPARE(c.at("selected").get<bool>(), true);
    QTRY_COMPARE(shown(*screen), (QStringList{"View+", "Modify+", "Delete+"}));
    QTRY_VERIFY(screen->allCard()->switchControl()->isOn());
    QCOMPARE(recorder.lines(), QStringList{"success|Success|All permissions enabled successfully"});
}

// The layout paints the page's panel; the page's scroll area must not paint its own
// window colour over it (a black box inside the dark panel).
void TestUsersPermissionsScreen::pageLetsItsFrameShowThrough()
{
    // Unlike the black set as the window colour below, so the two cannot be mixed up in the
    // picture.
    const QColor panel(0x12, 0x34, 0x56);
    // A local class cannot carry Q_OBJECT, and this one needs none, as it only overrides the
    // painting.
    class Panel : public QWidget
    {
    public:
        QColor colour;
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
    } frame;
    frame.colour = panel;
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, Qt::black); // as the dark theme sets it
    QApplication::setPalette(palette);
    // The frame is the parent and deletes the page when it goes out of scope.
    auto *screen = new UsersPermissionsScreen(&frame);
    frame.resize(800, 600);
    screen->setGeometry(frame.rect());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_COMPARE(screen->state()->roles().size(), 2);
    const QImage shot = frame.grab().toImage();
    // Put back before the comparison, which leaves the test on a mismatch and would skip any line
    // after it. The palette belongs to the whole application, so later tests would inherit the
    // black.
    QApplication::setPalette(QPalette());
    // At a scale of one the picture is 800 by 600, which makes this the point 770, 570: inside the
    // page, near its lower right corner.
    QCOMPARE(shot.pixelColor(shot.width() - 30, shot.height() - 30), panel);
}

// Tab to a switch, Space, and Return on the question's Yes: the claim changes on the card
// the keyboard was on, which stays where it was instead of being made anew.
void TestUsersPermissionsScreen::keyboardTurnsASwitchInPlace()
{
    m_env->backend().on("PUT", putPath,
                        [](const ReceivedRequest &request) { return ScriptedResponse::json(request.json()); });
    const auto screen = chosen();
    QVERIFY(screen);
    // A window that is not active has no focus widget, and the search by Tab below depends on one.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    // A QPointer turns null when its card is deleted, so the checks at the end can tell a kept
    // card from a new one without touching freed memory.
    const QList<QPointer<ClaimSwitchCard>> cards(screen->claimCards().cbegin(), screen->claimCards().cend());
    TSwitch *modify = cards.at(1)->switchControl();
    // Twenty steps are the limit, so a switch that Tab never reaches fails the comparison below
    // instead of looping forever. While nothing has the focus, the key goes to the window.
    for (int step = 0; step < 20 && QApplication::focusWidget() != modify; ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), modify);
    QTest::keyClick(modify, Qt::Key_Space);
    TAlert *alert = nullptr;
    QTRY_VERIFY((alert = TAlertService::shownAlert(screen.get())));
    QVERIFY(showsLabel(alert, QStringLiteral("Confirm Enable")));
    alert->confirmButton()->setFocus();
    QTest::keyClick(alert->confirmButton(), Qt::Key_Return);
    QTRY_VERIFY(!TAlertService::shownAlert(screen.get()));
    QTRY_COMPARE(m_env->backend().requestsTo(putPath).size(), 1);
    QTRY_COMPARE(shown(*screen), (QStringList{"View+", "Modify+", "Delete+"}));
    for (int i = 0; i < cards.size(); ++i) {
        // Null means the card was deleted. The next line also catches a card that lives on but no
        // longer stands at its old index.
        QVERIFY2(cards.at(i), qPrintable(QStringLiteral("card %1 was made anew").arg(i)));
        QCOMPARE(screen->claimCards().at(i), cards.at(i).data());
    }
    QTRY_VERIFY(screen->allCard()->isOn()); // every shown claim is now held
}

// Three cards to a row leave a narrow window no room to read a label: there the same
// cards stand one to a row, and three again once the window is wide.
void TestUsersPermissionsScreen::narrowCardsShowTheirWholeLabel()
{
    const auto screen = chosen();
    QVERIFY(screen);
    const QList<QPointer<ClaimSwitchCard>> cards(screen->claimCards().cbegin(), screen->claimCards().cend());
    // Joins the drawn lines without a separator and compares them with the full label: a label
    // broken over lines passes, a shortened one does not.
    const auto whole = [&] {
        for (const ClaimSwitchCard *card : screen->claimCards())
            if (card->shownLines().join(QString()) != card->text())
                return false;
        return true;
    };
    QCOMPARE(screen->claimColumns(), 3);
    QVERIFY(whole());
    screen->resize(380, 800);
    QTRY_COMPARE(screen->claimColumns(), 1);
    // The new places arrive with a later layout pass, hence the wait. Each card has to lie below
    // the one before it, and the equal x that follows makes them one column.
    QTRY_VERIFY(cards.at(0)->y() < cards.at(1)->y() && cards.at(1)->y() < cards.at(2)->y());
    QCOMPARE(cards.at(0)->x(), cards.at(2)->x());
    QVERIFY2(whole(), qPrintable(screen->claimCards().at(1)->shownLines().join(QLatin1Char('|'))));
    screen->resize(1280, 800);
    QTRY_COMPARE(screen->claimColumns(), 3);
    QTRY_COMPARE(cards.at(0)->y(), cards.at(2)->y());
    // Both changes of layout have to move the existing cards, not replace them.
    for (int i = 0; i < cards.size(); ++i)
        QCOMPARE(screen->claimCards().at(i), cards.at(i).data());
}

// A label too long to stand beside its switch stands above it, broken over two lines
// where one is too short, and beside it again once the card is wide enough.
void TestUsersPermissionsScreen::aLongLabelStandsAboveItsSwitch()
{
    // A card alone, without page or requests. The label has 18 characters and no blank, so a break
    // has to fall inside it.
    ClaimSwitchCard card(QStringLiteral("WorkOrderTempTimes"), false, {});
    card.setFixedHeight(80);
    card.resize(400, 80);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(!card.isStacked());
    // Gives the top of the switch in the card's own coordinates, whatever widgets lie between the
    // two.
    const auto handleTop = [&card] { return card.switchControl()->mapTo(&card, QPoint(0, 0)).y(); };
    for (const int width : {180, 110}) {
        card.resize(width, 80);
        QTRY_VERIFY(card.isStacked());
        // The card is 80 high, so a top below 40 puts the switch in the lower half, and the next
        // check keeps its bottom edge inside the card.
        QTRY_VERIFY(handleTop() > 40);
        QVERIFY(handleTop() + card.switchControl()->height() <= 80);
        QCOMPARE(card.shownLines().join(QString()), card.text());
    }
    // Holds for the last width of the loop, 110. At 180 the number of lines is left open.
    QCOMPARE(card.shownLines().size(), 2);
    card.resize(400, 80);
    QTRY_VERIFY(!card.isStacked());
    QCOMPARE(card.shownLines(), QStringList{card.text()});
}

QTEST_MAIN(TestUsersPermissionsScreen)
#include "tst_users_permissions_screen.moc"
