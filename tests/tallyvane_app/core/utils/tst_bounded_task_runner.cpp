/*
 * Runs batches of short sleeping coroutines through BoundedTaskRunner::run and counts what they
 * do. The start callback tracks how many are running, the peak and how many have ended; run
 * returns how many it started, and the test holds these figures against the data row.
 */
#include "core/utils/bounded_task_runner.h"

#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

// A batch of requests runs a few at a time, the first alone, and stops starting on request.
class TestBoundedTaskRunner : public QObject
{
    Q_OBJECT
private slots:
    void runsABoundedWindow_data();
    void runsABoundedWindow();
};

void TestBoundedTaskRunner::runsABoundedWindow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("inFlight");
    QTest::addColumn<bool>("firstAlone");
    QTest::addColumn<int>("stopAfter"); // started tasks before stop answers true; -1 never
    QTest::addColumn<int>("started");
    QTest::addColumn<int>("maxInFlight");

    QTest::newRow("window of four") << 20 << 4 << true << -1 << 20 << 4;
    // Task 0 runs alone and the other two then run together, so the peak is 2 although the window
    // is 6.
    QTest::newRow("fewer than the window") << 3 << 6 << true << -1 << 3 << 2;
    QTest::newRow("all at once from the first") << 5 << 6 << false << -1 << 5 << 5;
    // stop answers false seven times and true on the eighth call, so seven tasks start. The
    // figures fit only if run asks once per start.
    QTest::newRow("stopped midway") << 20 << 4 << true << 7 << 7 << 4;
    QTest::newRow("stopped before any") << 20 << 4 << true << 0 << 0 << 0;
    QTest::newRow("nothing to run") << 0 << 4 << true << -1 << 0 << 0;
}

void TestBoundedTaskRunner::runsABoundedWindow()
{
    QFETCH(int, count);
    QFETCH(int, inFlight);
    QFETCH(bool, firstAlone);
    QFETCH(int, stopAfter);
    int running = 0;
    int maxRunning = 0;
    int ended = 0;
    int startedWhileFirstRan = 0;
    bool firstRunning = false;
    // Captures by reference, so this callable and the counters must outlive the coroutines;
    // waitFor finishes before they go out of scope.
    const BoundedTaskRunner::Start start = [&](qsizetype index) -> QCoro::Task<void> {
        // Tested before the flag is set below, so task 0 does not count itself.
        if (firstRunning)
            ++startedWhileFirstRan;
        firstRunning = firstRunning || index == 0;
        maxRunning = std::max(maxRunning, ++running);
        // Later tasks end sooner, so the window refills out of order.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1 + (count - index) % 5));
        if (index == 0)
            firstRunning = false;
        --running;
        ++ended;
    };
    int asked = 0;
    BoundedTaskRunner::Options options{.inFlight = inFlight, .firstAlone = firstAlone};
    if (stopAfter >= 0)
        options.stop = [&] { return asked++ >= stopAfter; };
    const qsizetype started = QCoro::waitFor(BoundedTaskRunner::run(count, start, options));
    QTEST(int(started), "started");
    QCOMPARE(ended, int(started)); // every task started has ended by then
    QTEST(maxRunning, "maxInFlight");
    if (firstAlone)
        QCOMPARE(startedWhileFirstRan, 0);
}

QTEST_GUILESS_MAIN(TestBoundedTaskRunner)
#include "tst_bounded_task_runner.moc"
