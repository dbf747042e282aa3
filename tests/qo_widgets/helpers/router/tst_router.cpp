/*
 * Checks the router and the view that shows its pages. A location passes through the configured
 * redirect, is matched against the route tree and becomes a state on a stack: go replaces the
 * stack, push adds to it and pop removes the top. The view follows the router, builds the matched
 * page and, for routes inside the shell, places it in a frame that is reused while navigation
 * stays inside. The slots build their own router from one small configuration, so changes to that
 * configuration affect all of them.
 */
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"

#include <QLabel>
#include <QtTest>

namespace {
TRoute route(const QString &path, const QString &name, QList<TRoute> children = {})
{
    TRoute r;
    r.path = path;
    r.name = name;
    // The page is a label showing the route's name, so a test can tell from its text which builder
    // ran. The name is captured by value because the builder is called long after this function
    // has returned.
    r.builder = [name](const TRouterState &) -> QWidget * { return new QLabel(name); };
    r.routes = std::move(children);
    return r;
}

// A login page outside the shell, two pages and a nested one inside it.
TRouterConfig config(std::function<std::optional<QString>(const TRouterState &)> redirect = {})
{
    TRouterConfig c;
    c.initialLocation = QStringLiteral("/login");
    c.routes = {route("/login", "Login")};
    TShellRoute shell;
    // The nested path "c" has no leading slash and is joined to its parent, giving /b/c. The order
    // matters too: a test below replaces the builder of routes[0] and relies on it being /a.
    shell.routes = {route("/a", "A"), route("/b", "B", {route("c", "C")}), route("/orders/:id", "Order")};
    shell.builder = [](const TRouterState &) -> QWidget * {
        auto *frame = new QWidget;
        frame->setObjectName("frame");
        return frame;
    };
    // Making the frame the parent lets the tests find it through parentWidget(), and it also means
    // that deleting the frame deletes the pages still in it.
    shell.placeChild = [](QWidget *frame, QWidget *page) { page->setParent(frame); };
    c.shell = std::move(shell);
    c.redirect = std::move(redirect);
    return c;
}
} // namespace

class TestRouter : public QObject
{
    Q_OBJECT
private slots:
    void matchesPathsAndKeepsTheQuery_data();
    void matchesPathsAndKeepsTheQuery();
    void unknownPathIsAnError();
    void goReplacesPushStacks();
    void extraDataTravelsWithTheNavigation();
    void redirectsAreFollowedUpToFive_data();
    void redirectsAreFollowedUpToFive();
    void viewKeepsTheShellWhileInsideIt();
    void throwingConfiguredCodeShowsAnErrorPage_data();
    void throwingConfiguredCodeShowsAnErrorPage();
};

void TestRouter::matchesPathsAndKeepsTheQuery_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("matched");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inShell");
    QTest::newRow("plain route") << "/login"
                                 << "/login"
                                 << "Login" << false;
    // The state keeps the full location "/a?page=2" in uri, while matchedLocation is only the path
    // "/a".
    QTest::newRow("shell route with query") << "/a?page=2"
                                            << "/a"
                                            << "A" << true;
    QTest::newRow("nested route") << "/b/c"
                                  << "/b/c"
                                  << "C" << true;
    // The trailing slash is dropped for matching but stays in uri, which is compared with the
    // location as it was given.
    QTest::newRow("trailing slash") << "/b/"
                                    << "/b"
                                    << "B" << true;
    // matchedLocation holds the actual value 17 and not the pattern ":id", and the fragment is cut
    // off.
    QTest::newRow("parameter") << "/orders/17#top"
                               << "/orders/17"
                               << "Order" << true;
}

void TestRouter::matchesPathsAndKeepsTheQuery()
{
    QFETCH(QString, location);
    QFETCH(QString, matched);
    QFETCH(QString, name);
    QFETCH(bool, inShell);
    TRouter router(config());
    router.go(location);
    QCOMPARE(router.state().uri, location);
    QCOMPARE(router.state().matchedLocation, matched);
    QCOMPARE(router.state().name, name);
    QCOMPARE(router.state().inShell, inShell);
    QVERIFY(!router.state().hasError());
}

void TestRouter::unknownPathIsAnError()
{
    TRouter router(config());
    router.go("/nowhere");
    // A failed match does not throw or keep the previous page. It becomes the current state, with
    // the reason in its error text.
    QCOMPARE(router.state().error, QString("Page not found: /nowhere"));
    // The parameter is stored under its name without the colon, and its value stays text.
    QCOMPARE(router.resolve("/orders/5").pathParameters.value("id"), QString("5"));
}

void TestRouter::goReplacesPushStacks()
{
    TRouter router(config());
    // The spy is created after the router, so whatever the router does while being built is not
    // counted.
    QSignalSpy changes(&router, &TRouter::changed);
    router.go("/a");
    router.push("/b/c");
    QCOMPARE(router.stack().size(), 2);
    QVERIFY(router.canPop());
    router.pop();
    QCOMPARE(router.state().uri, QString("/a"));
    router.pop(); // the last page stays
    QCOMPARE(router.stack().size(), 1);
    router.push("/b");
    // The stack holds /a and /b at this point, and go replaces both with one entry.
    router.go("/a");
    QCOMPARE(router.stack().size(), 1);
    // Two go calls, two pushes and the one pop that removed a page make five. The pop on the last
    // page changes nothing and must not signal.
    QCOMPARE(changes.count(), 5);
}

void TestRouter::extraDataTravelsWithTheNavigation()
{
    TRouter router(config());
    const QVariantMap extra{{"labels", QVariantMap{{"c", "Child"}}}};
    router.go("/b/c", extra);
    QCOMPARE(router.state().extra.toMap(), extra);
    router.go("/a");
    // The data belongs to one navigation: a go without any must not inherit what the previous one
    // carried.
    QVERIFY(!router.state().extra.isValid());
}

void TestRouter::redirectsAreFollowedUpToFive_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("error");
    QTest::newRow("none") << 0 << "/hop0" << true; // no route there: not found
    // The chain hop0, hop1, hop2, hop3, hop4, /a takes exactly five redirects, the largest number
    // allowed. One more hop in the next row turns it into an error.
    QTest::newRow("five") << 5 << "/a" << false;
    QTest::newRow("six") << 6 << "" << true;
}

void TestRouter::redirectsAreFollowedUpToFive()
{
    QFETCH(int, hops);
    QFETCH(QString, uri);
    QFETCH(bool, error);
    // /hop0 -> /hop1 -> ... -> /hop<hops-1> -> /a
    TRouter router(config([hops](const TRouterState &state) -> std::optional<QString> {
        if (!state.uri.startsWith("/hop"))
            return std::nullopt;
        // Skips the four characters of "/hop" and reads the number behind them. With five hops,
        // /hop3 leads to /hop4, and /hop4, where n + 1 equals hops, leads to /a.
        const int n = state.uri.mid(4).toInt();
        if (n + 1 < hops)
            return QString("/hop%1").arg(n + 1);
        if (n + 1 == hops)
            return QString("/a");
        return std::nullopt;
    }));
    router.go("/hop0");
    QCOMPARE(router.state().hasError(), error);
    // An empty uri in the row means that the final location is not checked.
    if (!uri.isEmpty())
        QCOMPARE(router.state().uri, uri);
    if (hops == 6)
        QVERIFY(router.state().error.startsWith("Too many redirects: /hop0 => "));
}

void TestRouter::viewKeepsTheShellWhileInsideIt()
{
    TRouter router(config());
    TRouterView view(&router);
    // No navigation has happened yet, so this page comes from initialLocation.
    QCOMPARE(qobject_cast<QLabel *>(view.currentPage())->text(), QString("Login"));
    router.go("/a");
    // QPointer turns null when the widget is deleted, which lets the last line watch the frame go
    // without touching a dangling pointer.
    QPointer<QWidget> frame = view.shellFrame();
    QVERIFY(frame);
    QCOMPARE(view.currentPage()->parentWidget(), frame.data());
    QPointer<QWidget> pageA = view.currentPage();
    router.push("/b");
    QCOMPARE(view.shellFrame(), frame.data());
    router.pop();
    QCOMPARE(view.currentPage(), pageA.data()); // the page below a pushed one is kept
    router.go("/nowhere");
    QCOMPARE(view.currentPage()->objectName(), QString("routerErrorPage"));
    // Retries while running the event loop, because the frame may be deleted only after go has
    // returned.
    QTRY_VERIFY(!frame); // leaving the shell ends it
}

void TestRouter::throwingConfiguredCodeShowsAnErrorPage_data()
{
    QTest::addColumn<QString>("thrower");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("framed"); // the page sits in the shell frame
    const QString failed = "This page could not be shown: /a";
    QTest::newRow("page builder") << "page"
                                  << "TLayout: the page of /a failed: boom" << failed << true;
    // Without its frame the page still shows, on its own.
    QTest::newRow("shell builder") << "shell"
                                   << "TLayout: the shell of /a failed: boom"
                                   << "A" << false;
    // The redirect fails before a page is chosen, so the error page stands outside the frame,
    // unlike the one for a failing page builder.
    QTest::newRow("redirect") << "redirect"
                              << "TLayout: the redirect of /a failed: boom" << failed << false;
}

void TestRouter::throwingConfiguredCodeShowsAnErrorPage()
{
    QFETCH(QString, thrower);
    QFETCH(QString, logged);
    QFETCH(QString, shown);
    QFETCH(bool, framed);
    // Each piece throws on /a only, so the next navigation shows that the router still works.
    TRouterConfig c = config([thrower](const TRouterState &state) -> std::optional<QString> {
        if (thrower == "redirect" && state.uri == "/a")
            throw std::runtime_error("boom");
        return std::nullopt;
    });
    if (thrower == "page") {
        c.shell->routes[0].builder = [](const TRouterState &) -> QWidget * { throw std::runtime_error("boom"); };
    } else if (thrower == "shell") {
        // The original builder is copied before it is replaced. Calling c.shell->builder from
        // inside the new one would make it call itself without end.
        const auto frame = c.shell->builder;
        c.shell->builder = [frame](const TRouterState &state) -> QWidget * {
            if (state.uri == "/a")
                throw std::runtime_error("boom");
            return frame(state);
        };
    }
    // The configuration is moved into the router, so the throwing pieces have to be in place
    // before this line.
    TRouter router(std::move(c));
    TRouterView view(&router);

    // The expected warning has to be announced before the navigation that logs it, and the test
    // fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
    router.go("/a");
    QWidget *page = view.currentPage();
    QCOMPARE(qobject_cast<QLabel *>(page)->text(), shown);
    QCOMPARE(view.shellFrame() != nullptr, framed);
    if (framed)
        QCOMPARE(page->parentWidget(), view.shellFrame());

    // The failure must not stick: the next page and its frame are built normally, even after a
    // shell builder that threw.
    router.go("/b");
    QCOMPARE(qobject_cast<QLabel *>(view.currentPage())->text(), QString("B"));
    QVERIFY(view.shellFrame());
    QCOMPARE(view.currentPage()->parentWidget(), view.shellFrame());
}

QTEST_MAIN(TestRouter)
#include "tst_router.moc"
