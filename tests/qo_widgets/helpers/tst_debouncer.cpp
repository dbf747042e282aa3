/*
 * Checks that a debouncer runs only the last action of a burst, once its wait has passed
 * undisturbed, and that a text filter picks the right items. Most debouncer tests create a
 * ManualScheduler and advance time by hand, which makes exact limits testable without waiting; one
 * test uses the real clock. Actions capture local counters by reference, so those must outlive any
 * pending run.
 */
#include "qo_widgets/helpers/t_debouncer.h"
#include "qo_widgets/helpers/t_search_filter.h"
#include "support/manual_scheduler.h"

#include <QtTest>

class TestDebouncer : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheLastOfABurstRuns();
    void cancelAndDisposeDropThePendingAction();
    void contextGoneDropsTheAction();
    void systemClockRunsOnce();
    void searchFilter_data();
    void searchFilter();
};

void TestDebouncer::onlyTheLastOfABurstRuns()
{
    ManualScheduler clock;
    TDebouncer debouncer(750);
    QStringList ran;
    debouncer.run([&] { ran << QStringLiteral("a"); });
    clock.advance(700);
    debouncer.run([&] { ran << QStringLiteral("b"); });
    clock.advance(700);
    debouncer.run([&] { ran << QStringLiteral("c"); });
    // Each run restarts the wait. The last one came at 1400, so it is due at 2150, and this step
    // stops at 2149.
    clock.advance(749);
    QVERIFY(ran.isEmpty());
    clock.advance(1);
    QCOMPARE(ran, QStringList{QStringLiteral("c")});
    clock.advance(5000);
    QCOMPARE(ran.size(), 1);
}

void TestDebouncer::cancelAndDisposeDropThePendingAction()
{
    ManualScheduler clock;
    TDebouncer debouncer(2500);
    int ran = 0;
    debouncer.run([&] { ++ran; });
    debouncer.cancel();
    clock.advance(3000);
    QCOMPARE(ran, 0);
    // A new action is started so that dispose has something pending to drop.
    debouncer.run([&] { ++ran; });
    debouncer.dispose();
    clock.advance(3000);
    QCOMPARE(ran, 0);
    QVERIFY(!debouncer.isPending());
}

void TestDebouncer::contextGoneDropsTheAction()
{
    ManualScheduler clock;
    int ran = 0;
    {
        // The inner block destroys the debouncer while its action is pending. The counter lives
        // outside, so a late run would still be seen.
        TDebouncer debouncer(100);
        debouncer.run([&] { ++ran; });
    }
    clock.advance(200);
    QCOMPARE(ran, 0);
}

void TestDebouncer::systemClockRunsOnce()
{
    TDebouncer debouncer(10);
    int ran = 0;
    debouncer.run([&] { ran += 1; });
    debouncer.run([&] { ran += 10; });
    // Ten means only the second action ran; 1 would be the first alone and 11 both.
    QTRY_COMPARE(ran, 10);
}

void TestDebouncer::searchFilter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty keeps all") << "" << QStringList{"Abc", "xaB", " ab", "none"};
    QTest::newRow("any case") << "AB" << QStringList{"Abc", "xaB", " ab"};
    // The query is not trimmed, otherwise "Abc" and "xaB" would match too.
    QTest::newRow("leading blank is kept") << " ab" << QStringList{" ab"};
    QTest::newRow("no match") << "zz" << QStringList{};
}

void TestDebouncer::searchFilter()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    const QStringList items{"Abc", "xaB", " ab", "none"};
    TSearchFilter<QString> filter([](const QString &s) { return s; });
    QCOMPARE(filter.apply(items, query), expected);
}

QTEST_MAIN(TestDebouncer)
#include "tst_debouncer.moc"
