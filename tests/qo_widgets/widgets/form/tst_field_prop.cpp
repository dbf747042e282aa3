/*
 * Checks how form values follow one another: a target subscribes to a source with a function that
 * turns the source's value into its own. The tests cover when a change is passed on, how a user
 * edit can end a subscription, how cycles stop, and that either side may be destroyed first.
 */
#include "qo_widgets/widgets/form/t_field_prop.h"

#include <QtTest>

using Text = std::optional<QString>;

class TestFieldProp : public QObject
{
    Q_OBJECT
private slots:
    void equalValueNotifiesNobody();
    void followsItsSource_data();
    void followsItsSource();
    void chainsAndCycles();
    void disposedTargetLeavesItsSources();
    void disposedSourceEndsItsSubscriptions();
    void textForm();
};

void TestFieldProp::equalValueNotifiesNobody()
{
    TFieldProp<Text> source(QStringLiteral("a"), true);
    TFieldProp<Text> target;
    target.subscribe<Text>(source, [](const Text &v) { return v; });
    int notified = 0;
    // Counts notifications: setting the same "a" again gives none, and the change to "b" gives
    // exactly one.
    source.notifier()->addListener([&] { ++notified; });
    source.setValue(QStringLiteral("a"));
    QCOMPARE(notified, 0);
    QCOMPARE(target.value(), Text()); // not set at subscription time
    source.setValue(QStringLiteral("b"));
    QCOMPARE(notified, 1);
    QCOMPARE(target.value(), Text("b"));
    QCOMPARE(target.notifier()->value(), Text("b"));
}

void TestFieldProp::followsItsSource_data()
{
    QTest::addColumn<bool>("cancelOnUserEdit");
    QTest::addColumn<QString>("afterUserEdit");
    QTest::addColumn<int>("subscribersLeft");
    // The columns are the flag given to subscribe, the target's value after the source changes
    // once more, and the subscribers the source has left.
    QTest::newRow("cancelled by a user edit") << true << "mine" << 0;
    QTest::newRow("kept after a user edit") << false << "from source 2" << 1;
}

void TestFieldProp::followsItsSource()
{
    QFETCH(bool, cancelOnUserEdit);
    QFETCH(QString, afterUserEdit);
    QFETCH(int, subscribersLeft);
    TFieldProp<Text> source;
    TFieldProp<Text> target(QStringLiteral("start"));
    target.subscribe<Text>(
        source, [](const Text &v) { return Text(QStringLiteral("from ") + v.value_or(QString())); },
        cancelOnUserEdit);
    source.setValue(QStringLiteral("source 1"));
    QCOMPARE(target.value(), Text("from source 1"));
    // Unlike a plain set, this marks the value as user input and, if the subscription asked for
    // it, cancels it. "source 2" then leaves "mine" in the first row and becomes "from source 2"
    // in the second.
    target.setUserValue(QStringLiteral("mine"));
    source.setValue(QStringLiteral("source 2"));
    QCOMPARE(target.value(), Text(afterUserEdit));
    QCOMPARE(source.subscriberCount(), subscribersLeft);
    QVERIFY(target.wasUserInput());

    // A reset restores through the subscription unless it was cancelled.
    source.resetToInitial();
    target.resetToInitial();
    QCOMPARE(target.value(), Text("start"));
    source.setValue(QStringLiteral("source 3"));
    QCOMPARE(target.value(), cancelOnUserEdit ? Text("start") : Text("from source 3"));
    QVERIFY(target.wasUserInput()); // a reset keeps the mark
}

void TestFieldProp::chainsAndCycles()
{
    TFieldProp<int> a(0), b(0), c(0);
    b.subscribe<int>(a, [](int v) { return v + 1; });
    c.subscribe<int>(b, [](int v) { return v + 1; });
    a.subscribe<int>(c, [](int v) { return v + 1; }); // a cycle that never repeats a value
    a.setValue(10);
    QCOMPARE(b.value(), 11);
    QCOMPARE(c.value(), 12);
    QCOMPARE(a.value(), 10); // not set again while its own change is handed on
    // Entering the cycle elsewhere gives 1, then 2, then 3. The 4 that would come back to b is
    // dropped, as b is still handing on its own change.
    b.setValue(1);
    QCOMPARE(c.value(), 2);
    QCOMPARE(a.value(), 3);
    QCOMPARE(b.value(), 1);
}

void TestFieldProp::disposedTargetLeavesItsSources()
{
    TFieldProp<Text> source;
    auto target = std::make_unique<TFieldProp<Text>>();
    target->subscribe<Text>(source, [](const Text &v) { return v; });
    QCOMPARE(source.subscriberCount(), 1);
    target->dispose();
    QCOMPARE(source.subscriberCount(), 0);
    // A disposed field ignores new values without failing, so it keeps the empty value it had.
    target->setValue(QStringLiteral("ignored"));
    QCOMPARE(target->value(), Text());
    target.reset(); // freed: the source must not write into it
    source.setValue(QStringLiteral("x"));
    QCOMPARE(source.value(), Text("x"));
}

void TestFieldProp::disposedSourceEndsItsSubscriptions()
{
    auto source = std::make_unique<TFieldProp<Text>>();
    TFieldProp<Text> target;
    target.subscribe<Text>(*source, [](const Text &v) { return v; });
    source.reset();
    // The reverse order of the test above: the target must have forgotten the source when that was
    // freed, or disposing would follow a dangling pointer.
    target.dispose(); // must not reach the freed source
    QVERIFY(target.isDisposed());
}

void TestFieldProp::textForm()
{
    // An empty optional reads as "null", while a held value is written bare, without quotes or a
    // wrapper.
    QCOMPARE(TFieldProp<Text>().toString(), QStringLiteral("null"));
    QCOMPARE(TFieldProp<Text>(QStringLiteral("x")).toString(), QStringLiteral("x"));
    QCOMPARE(TFieldProp<std::optional<double>>(2.5).toString(), QStringLiteral("2.5"));
    QCOMPARE(TFieldProp<std::optional<bool>>(false).toString(), QStringLiteral("false"));
}

// No widgets are made here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestFieldProp)
#include "tst_field_prop.moc"
