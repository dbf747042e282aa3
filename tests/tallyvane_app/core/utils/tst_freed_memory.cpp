#include "core/utils/freed_memory.h"

#include <QtTest>

#include <optional>

namespace {
// Counts the rows alive, to see when and how many are destroyed.
struct CountedRow
{
    static inline int alive = 0;
    int value = 0;
    CountedRow() { ++alive; }
    explicit CountedRow(int v) : value(v) { ++alive; }
    CountedRow(const CountedRow &other) : value(other.value) { ++alive; }
    CountedRow &operator=(const CountedRow &) = default;
    ~CountedRow() { --alive; }
};
} // namespace

// A long list emptied on the UI thread a slice a frame, its room handed on.
class TestFreedMemory : public QObject
{
    Q_OBJECT
private slots:
    void init() { CountedRow::alive = 0; }
    void clearsASliceATurnAndHandsOnTheRoom_data();
    void clearsASliceATurnAndHandsOnTheRoom();
};

void TestFreedMemory::clearsASliceATurnAndHandsOnTheRoom_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("slice");
    QTest::addColumn<bool>("shared");

    QTest::newRow("several slices") << 1050 << 100 << false;
    QTest::newRow("one slice") << 40 << 100 << false;
    QTest::newRow("an empty list") << 0 << 100 << false;
    QTest::newRow("held by another") << 300 << 100 << true;
}

void TestFreedMemory::clearsASliceATurnAndHandsOnTheRoom()
{
    QFETCH(int, count);
    QFETCH(int, slice);
    QFETCH(bool, shared);
    {
        QList<CountedRow> rows;
        rows.reserve(count);
        for (int i = 0; i < count; ++i)
            rows.emplace_back(i);
        const qsizetype room = rows.capacity();
        std::optional<QList<CountedRow>> other;
        if (shared)
            other = rows;
        std::optional<QList<CountedRow>> handed;
        QFuture<void> done = FreedMemory::clearInSlices<CountedRow>(
            std::move(rows), [&handed](QList<CountedRow> emptied) { handed = std::move(emptied); }, slice);
        // Nothing goes in the turn that drops the list.
        QCOMPARE(CountedRow::alive, count);
        QVERIFY(!handed);
        int turns = 0;
        while (!done.isFinished() && turns < 1000) {
            const int before = CountedRow::alive;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QVERIFY2(before - CountedRow::alive <= slice, "more than a slice destroyed at once");
            QVERIFY2(CountedRow::alive <= count, "rows copied to be cleared");
            ++turns;
        }
        QVERIFY(done.isFinished());
        QVERIFY(handed);
        QVERIFY(handed->isEmpty());
        if (shared) {
            // The other holder's rows stay whole, and no copy of them was made to clear.
            QCOMPARE(CountedRow::alive, count);
            QCOMPARE(other->size(), count);
            QCOMPARE(other->last().value, count - 1);
            QCOMPARE(handed->capacity(), 0);
        } else {
            QCOMPARE(CountedRow::alive, 0);
            QCOMPARE(handed->capacity(), room);
        }
    }
    QCOMPARE(CountedRow::alive, 0);
}

QTEST_MAIN(TestFreedMemory)

#include "tst_freed_memory.moc"
