#include "e2e/support/e2e_session.h"
#include "features/users/presentation/screens/users_permissions_screen.h"
#include "features/users/presentation/screens/users_screen.h"
#include "features/users/presentation/widgets/claim_switch_card.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QtTest>

namespace {
const QString productsRoute = QStringLiteral("/products");

template<typename S>
bool choose(S *select, const QString &title)
{
    QTest::mouseClick(select->editor(), Qt::LeftButton);
    TListCard *row = nullptr;
    const bool found = QTest::qWaitFor(
        [&] {
            if (!select->popupList())
                return false;
            for (TListCard *card : select->popupList()->template findChildren<TListCard *>())
                if (card->config().title == title && card->isVisible())
                    row = card;
            return row != nullptr;
        },
        5000);
    if (!found)
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

ClaimSwitchCard *cardFor(UsersPermissionsScreen *screen, const QString &label)
{
    for (ClaimSwitchCard *card : screen->claimCards())
        if (card->text() == label)
            return card;
    return nullptr;
}
} // namespace

// The real program against its stand-in: an administrator gives a role a claim on the
// permissions page, and a user of that role sees it at the next sign-in.
class TstE2eRolePermissions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aRoleClaimChangeShowsAtTheNextSignIn();

private:
    UsersPermissionsScreen *openPermissions(const QString &role, const QString &policy);
    // The shown page in both themes at desktop and compact widths; back to light desktop.
    void lookAt(const QString &name);

    E2eSession m_session;
};

void TstE2eRolePermissions::initTestCase()
{
    QVERIFY(m_session.start());
}

void TstE2eRolePermissions::cleanupTestCase()
{
    m_session.stop();
}

UsersPermissionsScreen *TstE2eRolePermissions::openPermissions(const QString &role, const QString &policy)
{
    if (!m_session.openMenu(QStringLiteral("/permission")))
        return nullptr;
    auto *screen = m_session.page<UsersPermissionsScreen>();
    if (!screen || !QTest::qWaitFor([screen] { return !screen->state()->roles().isEmpty(); }, 5000))
        return nullptr;
    if (!choose(screen->roleSelect(), role) || !choose(screen->policySelect(), policy))
        return nullptr;
    if (!QTest::qWaitFor([screen] { return !screen->claimCards().isEmpty(); }, 5000))
        return nullptr;
    return screen;
}

void TstE2eRolePermissions::lookAt(const QString &name)
{
    MyApp *window = m_session.window();
    for (const bool dark : {false, true}) {
        TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
        const QString theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        QVERIFY(m_session.shot(name + QStringLiteral("-desktop") + theme));
        window->resize(420, 800);
        QTRY_VERIFY(m_session.layout()->isCompact());
        window->resize(420, 800); // the desktop face's minimum width held the first resize back
        QTRY_COMPARE(window->width(), 420);
        QVERIFY(m_session.shot(name + QStringLiteral("-compact") + theme));
        window->resize(1280, 800);
        QTRY_VERIFY(!m_session.layout()->isCompact());
    }
    TThemeHost::instance().setMode(TThemeMode::light);
}

void TstE2eRolePermissions::aRoleClaimChangeShowsAtTheNextSignIn()
{
    QVERIFY(m_session.signIn(QStringLiteral("admin")));
    // The landing page comes after the sign-in: a menu click before it is overtaken.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 5000);
    m_session.window()->routerView()->router()->go(QStringLiteral("/users"));
    UsersScreen *users = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((users = m_session.page<UsersScreen>()), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!users->activeList()->flatItems().isEmpty(), 5000);
    lookAt(QStringLiteral("users"));

    UsersPermissionsScreen *screen = openPermissions(QStringLiteral("Guest"), QStringLiteral("Navigations"));
    QVERIFY(screen);
    lookAt(QStringLiteral("permissions"));

    ClaimSwitchCard *products = cardFor(screen, QStringLiteral("Products"));
    QVERIFY(products);
    QVERIFY(!products->isOn()); // the demo guests do not see the products yet
    QTest::mouseClick(products->switchControl(), Qt::LeftButton);
    TAlert *alert = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((alert = TAlertService::shownAlert(m_session.window())), 5000);
    QVERIFY(m_session.shot(QStringLiteral("permissions-confirm")));
    const qsizetype toastsBefore = m_session.toasts().size();
    QTest::mouseClick(alert->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        cardFor(screen, QStringLiteral("Products")) && cardFor(screen, QStringLiteral("Products"))->isOn(), 5000);
    // The switch moves at once; the service holds the claim when its answer is told.
    QVERIFY(m_session.waitForToast(QStringLiteral("Permission updated successfully"), toastsBefore));

    // The keyboard alone: Tab to a switch, Space, Tab to Yes and Return. The switch keeps
    // the keyboard's place, so a second Space asks again for the same claim.
    ClaimSwitchCard *times = cardFor(screen, QStringLiteral("WorkOrderTimes"));
    QVERIFY(times);
    QVERIFY(!times->isOn());
    QVERIFY(m_session.tabTo(times->switchControl(), "the WorkOrderTimes switch"));
    QVERIFY(m_session.shot(QStringLiteral("permissions-keyboard-focus")));
    m_session.press(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT((alert = TAlertService::shownAlert(m_session.window())), 5000);
    QVERIFY(m_session.tabTo(alert->confirmButton(), "Yes"));
    const qsizetype beforeKeys = m_session.toasts().size();
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("Permission updated successfully"), beforeKeys));
    QTRY_VERIFY(!TAlertService::shownAlert(m_session.window()));
    QCOMPARE(cardFor(screen, QStringLiteral("WorkOrderTimes")), times);
    QVERIFY(times->isOn());
    // Narrow, the claims stand one to a row and every label reads whole.
    QVERIFY(m_session.resizeWidth(420));
    QTRY_VERIFY(m_session.layout()->isCompact());
    QTRY_COMPARE(screen->claimColumns(), 1);
    QTRY_VERIFY(std::all_of(screen->claimCards().cbegin(), screen->claimCards().cend(), [](ClaimSwitchCard *card) {
        return card->shownLines().join(QString()) == card->text();
    }));
    QVERIFY(m_session.shot(QStringLiteral("permissions-compact-after-keys")));
    QVERIFY(m_session.resizeWidth(1280));
    QTRY_VERIFY(!m_session.layout()->isCompact());

    // A fresh visit shows what the service now holds.
    m_session.window()->routerView()->router()->go(QStringLiteral("/users"));
    QTRY_VERIFY_WITH_TIMEOUT(m_session.page<UsersScreen>(), 5000);
    screen = openPermissions(QStringLiteral("Guest"), QStringLiteral("Navigations"));
    QVERIFY(screen);
    QVERIFY(cardFor(screen, QStringLiteral("Products"))->isOn());
    QVERIFY(cardFor(screen, QStringLiteral("WorkOrderTimes"))->isOn());
    QVERIFY(m_session.signOut());

    QVERIFY(m_session.signIn(QStringLiteral("guest")));
    QTRY_VERIFY_WITH_TIMEOUT(m_session.hasMenuEntry(productsRoute), 5000);
    QVERIFY(m_session.hasMenuEntry(QStringLiteral("/work-order-time")));
}

TALLYVANE_E2E_MAIN(TstE2eRolePermissions)
#include "tst_e2e_role_permissions.moc"
