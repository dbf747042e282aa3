// The yardstick of the start-up bench: a widgets program with one line edit and
// nothing else linked in, so its start-up time and memory are what Qt alone costs.
// Prints "paint <ms since the epoch>" at the first paint and "rss <KiB>" when idle,
// as bench_shell_startup does.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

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

class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // As in bench_shell_startup: the frame is done once the event loop turns again.
            QTimer::singleShot(0, qApp, [] {
                std::printf("paint %lld\n", QDateTime::currentMSecsSinceEpoch());
                std::fflush(stdout);
            });
            QTimer::singleShot(1500, qApp, [] {
                std::printf("rss %ld\n", residentKiB());
                std::fflush(stdout);
                QTimer::singleShot(qEnvironmentVariableIntValue("TALLYVANE_PROBE_LINGER_MS"), qApp,
                                   &QApplication::quit);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLineEdit window;
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
