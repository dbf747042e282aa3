// Start-up to the first painted sign-in page, and resident memory once signed in with the
// processing-times page open; bench/minimal_window is the yardstick beside it.
// Run by bench/shell_startup.sh, which starts the stand-in and times whole processes:
//   bench_shell_startup --server URL --user NAME --password TEXT
//   bench_shell_startup --server URL --stay-signed-out   (leaves a returning user's preferences)
// Prints "paint <ms since the epoch>" at the first paint and "rss <KiB>" when idle.
#include "features/authentication/presentation/services/login_service.h"
#include "injection_container.h"
#include "my_app.h"
#include "startup.h"
#include "startup_timer.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <cstdio>

namespace {
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Reports once when the first frame of a widget has been painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<void()> then) : m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // The window's paint event comes before its children are painted: the frame
            // is done, and on screen, once the event loop turns again.
            QTimer::singleShot(0, this, [this] {
                std::printf("paint %lld\n", QDateTime::currentMSecsSinceEpoch());
                std::fflush(stdout);
                m_then();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
    bool m_done = false;
};

QString argument(const QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

void reportWhenIdle(QApplication &app)
{
    QTimer::singleShot(1500, &app, [&app] {
        std::printf("rss %ld\n", residentKiB());
        std::fflush(stdout);
        // TALLYVANE_PROBE_LINGER_MS keeps the process for a look at /proc/PID/smaps.
        QTimer::singleShot(qEnvironmentVariableIntValue("TALLYVANE_PROBE_LINGER_MS"), &app, &QApplication::quit);
    });
}
} // namespace

int main(int argc, char **argv)
{
    // QT_LOGGING_RULES="tallyvane.startup.debug=true" shows where the time goes.
    StartupTimer timer;
    QApplication app(argc, argv);
    timer.step("application");
    const QStringList args = app.arguments();
    const StartupOutcome outcome = QCoro::waitFor(
        runStartup({args.first(), QStringLiteral("--server"), argument(args, QStringLiteral("--server"))}));
    if (outcome.exitCode != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
        return outcome.exitCode;
    }
    timer.step("start-up");
    MyApp window;
    timer.step("window");
    FirstPaint probe([&app, &window, &args, &timer] {
        timer.step("first paint");
        if (args.contains(QStringLiteral("--stay-signed-out"))) {
            reportWhenIdle(app);
            return;
        }
        // Signed in the way the page does it; the redirect opens the processing times.
        LoginRequestModel request{argument(args, QStringLiteral("--user")),
                                  argument(args, QStringLiteral("--password")), false};
        auto signIn = [](LoginRequestModel r, QApplication &a, MyApp &w) -> QCoro::Task<> {
            co_await sl().get<LoginService>()->login(std::move(r), ViewContext(&w));
            reportWhenIdle(a);
        };
        signIn(request, app, window);
    });
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
