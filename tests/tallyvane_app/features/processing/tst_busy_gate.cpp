#include "features/processing/presentation/controllers/busy_gate.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The gate keeps a second send (or an update of the totals) out while one runs.
class TestBusyGate : public QObject
{
    Q_OBJECT
private slots:
    void oneActionAtATime();
    void gateGoneBeforeTheActionEnds();
};

void TestBusyGate::oneActionAtATime()
{
    BusyGate gate;
    QSignalSpy changes(&gate, &BusyGate::busyChanged);
    {
        std::optional<BusyGate::Scope> first = gate.enter();
        QVERIFY(first);
        QVERIFY(!gate.enter());
        // The refused press leaves the running action's hold in place.
        QVERIFY(gate.isBusy());
    }
    QVERIFY(!gate.isBusy());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    QVERIFY(gate.enter());
}

void TestBusyGate::gateGoneBeforeTheActionEnds()
{
    auto gate = std::make_unique<BusyGate>();
    std::optional<BusyGate::Scope> scope = gate->enter();
    QVERIFY(scope);
    gate.reset();
    scope.reset();
}

QTEST_GUILESS_MAIN(TestBusyGate)
#include "tst_busy_gate.moc"
