/*
 * Builds the program's router and the layout around its pages. On its first call router() creates
 * the TRouter from routerConfig() and gives Loginservice its way to navigate and its landing page.
 * From then on redirectFor() decides from the sign-in state whether a location leads elsewhere,
 * and getLayout() makes the frame for the shell's pages, with a menu drawn from the user's
 * permissions.
 */
#include "features/route/app_router.h"

#include "features/authentication/presentation/screens/login_page.h"
#include "features/authentication/presentation/services/company_route.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/authentication/presentation/widgets/user_details_popup.h"
#include "features/company/presentation/screens/companies_screen.h"
#include "features/company/presentation/screens/company_screen.h"
#include "features/route/profile_tap_area.h"
#include "features/route/sidebar_items.h"
#include "injection_container.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/sidebar_notifier.h"
#include "qo_widgets/layouts/navigation/sidebar_item_list_x.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/image/t_image.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"

namespace {
// Adapts a page function that takes no argument to the router's builder type. It is called on each
// build, so it should return a new widget.
TRoute companyRouteDefinition(const QString &path, const QString &name, std::function<QWidget *()> page)
{
    TRoute route;
    route.path = path;
    route.name = name;
    route.builder = [page = std::move(page)](const TRouterState &) -> QWidget * { return page(); };
    return route;
}

TRouterConfig routerConfig()
{
    TRouterConfig config;
    config.initialLocation = QStringLiteral("/login");
    TRoute login;
    login.path = QStringLiteral("/login");
    login.name = QStringLiteral("Login");
    login.builder = [](const TRouterState &) -> QWidget * { return new LoginPage([] {}); };
    // Login stands outside the shell, so it appears without the menu.
    config.routes = {login};

    TShellRoute shell;
    // Taken from the full menu and not the user's: the router is made once, while permissions are
    // read again for each layout.
    shell.routes = SidebarItemListX::toRoutes(getAllSidebarItems());
    // The company pages are in neither menu, so their routes are added by hand.
    shell.routes.append(companyRouteDefinition(QStringLiteral("/company"), QStringLiteral("Company"),
                                               [] { return new CompanyScreen; }));
    shell.routes.append(companyRouteDefinition(QStringLiteral("/companies"), QStringLiteral("Companies"),
                                               [] { return new CompaniesScreen; }));
    shell.builder = [](const TRouterState &state) { return getLayout(state); };
    shell.placeChild = [](QWidget *frame, QWidget *page) {
        // qobject_cast gives null for a frame that is not a TLayout, and the page is then not
        // placed.
        if (auto *layout = qobject_cast<TLayout *>(frame))
            layout->setChild(page);
    };
    config.shell = std::move(shell);
    config.redirect = redirectFor;
    config.redirectLimit = 5;
    return config;
}
} // namespace

// Signed out at "/reader" leads to "/login"; asked again there, the rule gives nullopt, so it
// settles after one step. Signed in at "/login" leads to landingRoute(), for example
// "/processing-time".
std::optional<QString> redirectFor(const TRouterState &state)
{
    // A state other than authenticated counts as signed out.
    const bool signedIn = LoginService::authState() == AuthState::authenticated;
    if (!signedIn && state.uri != QLatin1String("/login"))
        return QStringLiteral("/login");
    if (signedIn && state.uri == QLatin1String("/login"))
        return landingRoute();
    return std::nullopt;
}

TRouter &router()
{
    // The initialiser runs once, even with several threads calling. It must not call router()
    // itself, since re-entering a static's initialisation is undefined; the navigator uses
    // TRouter::instance() instead. If it throws, the next call tries again.
    static TRouter *instance = [] {
        auto *made = new TRouter(routerConfig());
        TRouter::setInstance(made);
        LoginService::setNavigator([](const ViewContext &context, const QString &location) {
            // A session that ends under an open dialog (a form, the profile) takes it along.
            if (location == QLatin1String("/login")) {
                // Dialogs are sought on the window that holds the target, or on the main window
                // when the context has no target.
                QWidget *window = context.target() ? context.target()->window() : ViewContext::mainWindow();
                for (TModalRoute *route : TModalService::openRoutes(window))
                    route->close();
            }
            if (TRouter *r = TRouter::instance())
                r->go(location);
        });
        // Passed as a function and not as a result, because the landing page depends on the
        // permissions at the time of the call.
        LoginService::setLanding(landingRoute);
        return made;
    }();
    return *instance;
}

// The resolved menus are dropped; only an exception matters. The second check covers just the
// permissions held at this moment.
void checkNavigationTree()
{
    TSidebarItemsResolver::resolve(getAllSidebarItems());
    TSidebarItemsResolver::resolve(getSidebarItemsFromPermissions());
}

// Makes a new layout on each call from the user name, permissions and company route of that
// moment; the router state is not used.
QWidget *getLayout(const TRouterState &)
{
    const std::optional<QString> userName = sl().get<LoginService>()->currentUserName();
    TLayout::Config config;
    config.items = getSidebarItemsFromPermissions();
    config.logo = {QStringLiteral("assets/quorvel.webp"), Qt::Horizontal, 40, 12};
    const QString target = companyRoute();
    const QString caption = userName && !userName->isEmpty() ? *userName : QStringLiteral("User");
    // Copies are captured because the lambda can run after this function has returned. The target
    // stays the route that held when the layout was built.
    config.profile = [caption, target]() -> QWidget * {
        auto *picture = new TImage(TImage::profile(caption));
        return new ProfileTapArea(picture, [target] { router().go(target); });
    };
    config.spacing = 20;
    config.sidebarWidth = 275;
    config.minifiedSidebarWidth = 80;
    config.minified = SidebarNotifier::instance().state();
    // The profile button and the logout action run with the layout as their context.
    auto context = std::make_shared<QPointer<QWidget>>();
    // The closures are needed before the layout exists, so they share a slot that is filled right
    // after construction. Until then it reads null, and as a QPointer it turns null again when the
    // layout is destroyed.
    config.actions = [context]() -> QList<QWidget *> {
        TButtonConfig person;
        person.type = TButtonType::icon;
        person.icon = QStringLiteral("person");
        person.color = ViewContextX::theme(context->data()).surface;
        person.tooltip = QStringLiteral("Profile");
        person.onTap = [context] { showUserDetails(context->data()); };
        auto *button = new TButton(person);
        button->setObjectName(QStringLiteral("profileButton"));
        return {button};
    };
    config.onLogout = [context] { logout(context->data()); };
    auto *layout = new TLayout(config);
    *context = layout;
    return layout;
}

// context can be null, since getLayout() passes what its QPointer holds at that moment.
void logout(QWidget *context)
{
    // Not awaited: the service navigates when it is done.
    sl().get<LoginService>()->logout(ViewContext(context));
}
