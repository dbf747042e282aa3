#include "e2e_session.h"

#include "features/authentication/presentation/screens/login_page.h"
#include "my_app.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include <cstdio>

namespace {

bool waitFor(const std::function<bool()> &condition, const char *what, int timeoutMs = 5000)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    qWarning("e2e: timed out waiting for %s", what);
    return false;
}

} // namespace

E2eSession::E2eSession() = default;

E2eSession::~E2eSession()
{
    stop();
}

bool E2eSession::start(const QStringList &standinArguments)
{
    if (!m_standin.start(standinArguments))
        return false;
    m_preferences = std::make_unique<TestPreferences>();
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/e2e-screenshots");
    QDir().mkpath(m_shots);
    auto startup = runStartup(
        {QStringLiteral("tallyvane"), QStringLiteral("--server"), m_standin.origin().toString()});
    const StartupOutcome outcome = QCoro::waitFor(std::move(startup));
    if (outcome.exitCode != 0) {
        qWarning("e2e: start-up ended with %d", outcome.exitCode);
        return false;
    }
    m_window = std::make_unique<MyApp>();
    m_window->resize(1280, 800);
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

void E2eSession::stop()
{
    m_window.reset();
    m_standin.stop();
}

TLayout *E2eSession::layout() const
{
    return m_window ? qobject_cast<TLayout *>(m_window->routerView()->shellFrame()) : nullptr;
}

QWidget *E2eSession::currentPage() const
{
    return m_window ? m_window->routerView()->currentPage() : nullptr;
}

QString E2eSession::location() const
{
    return TRouter::instance()->state().uri;
}

bool E2eSession::signIn(const QString &userName, const QString &password)
{
    if (!waitFor([this] { return page<LoginPage>() != nullptr; }, "the sign-in page"))
        return false;
    auto *login = page<LoginPage>();
    QTest::mouseClick(login->usernameField(), Qt::LeftButton);
    login->usernameField()->selectAll();
    QTest::keyClicks(login->usernameField(), userName);
    QTest::keyClick(login->usernameField(), Qt::Key_Return);
    login->passwordField()->selectAll();
    QTest::keyClicks(login->passwordField(), password);
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    return waitFor([this] { return layout() != nullptr && page<LoginPage>() == nullptr; }, "the landing page",
                   10000);
}

bool E2eSession::signOut()
{
    if (!layout())
        return false;
    QTest::mouseClick(layout()->logoutButton(), Qt::LeftButton);
    return waitFor([this] { return page<LoginPage>() != nullptr; }, "the sign-in page after signing out");
}

bool E2eSession::openMenu(const QString &route)
{
    TLayout *shell = layout();
    if (!shell || !shell->sidebar()) {
        qWarning("e2e: no sidebar to open %s from", qPrintable(route));
        return false;
    }
    if (shell->sidebar()->isMinified()) {
        QTest::mouseClick(shell->minifyToggle(), Qt::LeftButton);
        if (!waitFor([this] { return !layout()->sidebar()->isMinified(); }, "the sidebar to open"))
            return false;
    }
    const auto click = [&](TSidebarItemWidget *row) {
        QTest::mouseClick(row->mainRow(), Qt::LeftButton);
        return waitFor([&] { return location() == route; }, qPrintable(route));
    };
    for (TSidebarItemWidget *row : layout()->sidebar()->itemsList()->rows()) {
        if (row->item().route && *row->item().route == route)
            return click(row);
        for (TSidebarItemWidget *child : row->childRows()) {
            if (!child->item().route || *child->item().route != route)
                continue;
            if (!row->isExpanded())
                QTest::mouseClick(row->mainRow(), Qt::LeftButton);
            if (!waitFor([row] { return row->isExpanded(); }, "the group to open"))
                return false;
            QTest::qWait(350); // the group's opening animation
            return click(child);
        }
    }
    qWarning("e2e: no menu entry for %s", qPrintable(route));
    return false;
}

bool E2eSession::hasMenuEntry(const QString &route) const
{
    TLayout *shell = layout();
    if (!shell || !shell->sidebar())
        return false;
    const auto rows = shell->sidebar()->itemsList()->rows();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const TSidebarItemWidget *row) { return row->item().containsRoute(route); });
}

bool E2eSession::shot(const QString &name)
{
    QTest::qWait(700); // entrance, row and theme animations settle
    const QString path = m_shots + QLatin1Char('/') + name + QStringLiteral(".png");
    if (m_window->grab().save(path))
        return true;
    qWarning("e2e: could not save %s", qPrintable(path));
    return false;
}

int runE2eTest(int argc, char **argv, const std::function<int(int, char **)> &run)
{
    if (qEnvironmentVariableIsEmpty("TALLYVANE_E2E_DISPLAY")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (!xvfb.isEmpty()) {
            QStringList arguments{QStringLiteral("-a"), QStringLiteral("-s"),
                                  QStringLiteral("-screen 0 1400x900x24"), QString::fromLocal8Bit(argv[0])};
            for (int i = 1; i < argc; ++i)
                arguments << QString::fromLocal8Bit(argv[i]);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TALLYVANE_E2E_DISPLAY"), QStringLiteral("xvfb"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(xvfb, arguments);
            if (child.waitForStarted() && child.waitForFinished(170000)
                && child.exitStatus() == QProcess::NormalExit)
                return child.exitCode();
            std::fprintf(stderr, "xvfb-run failed; running offscreen\n");
        }
    }
    QApplication app(argc, argv);
    return run(argc, argv);
}
