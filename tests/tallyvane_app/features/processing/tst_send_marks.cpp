#include "features/processing/presentation/controllers/send_marks.h"

#include <QRandomGenerator>
#include <QtTest>

#include <utility>
#include <vector>

// The send queue answers its ids in the order they first came in: the send flow
// writes and marks them in that order.
class TestSendMarks : public QObject
{
    Q_OBJECT
private slots:
    void idsInTheOrderTheyCameIn();
    void manyChangesKeepOrderAndFlags_data();
    void manyChangesKeepOrderAndFlags();
    void aCopyKeepsItsOwnMarks();
};

void TestSendMarks::idsInTheOrderTheyCameIn()
{
    SendMarks marks;
    marks.upsert(QString("b"), true);
    marks.upsert(QString("a"), true);
    marks.upsert(QString("c"), false);
    // A flag changed again keeps the id where it stands.
    marks.upsert(QString("b"), false);
    QCOMPARE(marks.ids(), (QStringList{"b", "a", "c"}));
    QVERIFY(!marks.find(QString("b"))->sent);
    QVERIFY(!marks.find(QString("c"))->sent);
    QVERIFY(marks.find(QString("a"))->sent);
    QCOMPARE(marks.size(), 3);
    // Removed and queued again, it comes last.
    QVERIFY(marks.remove(QString("b")));
    marks.upsert(QString("b"), true);
    QCOMPARE(marks.ids(), (QStringList{"a", "c", "b"}));
    QVERIFY(!marks.find(QString("x")));
}

namespace {
QString idText(int n, bool uuid)
{
    if (uuid)
        return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 16, QChar('0'));
    return QStringLiteral("t%1").arg(n);
}
} // namespace

// Long runs of upserts and removals, past every growth of the table and the packing
// of removed entries, against a plain list of the same ids.
void TestSendMarks::manyChangesKeepOrderAndFlags_data()
{
    QTest::addColumn<bool>("uuid");
    QTest::addColumn<int>("range"); // ids drawn from 0..range-1
    QTest::addColumn<int>("removalPercent"); // of the changes
    QTest::addColumn<int>("reserved");

    QTest::newRow("text ids, few removals") << false << 3000 << 10 << 0;
    QTest::newRow("uuid ids, few removals") << true << 3000 << 10 << 0;
    QTest::newRow("removals as often as upserts") << false << 500 << 50 << 0;
    QTest::newRow("mostly removals") << true << 200 << 70 << 0;
    QTest::newRow("reserved beforehand") << false << 3000 << 15 << 2500;
}

void TestSendMarks::manyChangesKeepOrderAndFlags()
{
    QFETCH(bool, uuid);
    QFETCH(int, range);
    QFETCH(int, removalPercent);
    QFETCH(int, reserved);

    SendMarks marks;
    marks.reserve(reserved);
    std::vector<std::pair<int, bool>> expected; // in the order the ids came in
    QRandomGenerator random(quint32(range * 31 + removalPercent));
    const auto position = [&expected](int n) {
        return std::find_if(expected.begin(), expected.end(), [n](const auto &entry) { return entry.first == n; });
    };
    for (int step = 0; step < 20'000; ++step) {
        const int n = int(random.bounded(range));
        const bool removal = int(random.bounded(100)) < removalPercent;
        const auto it = position(n);
        if (removal) {
            QCOMPARE(marks.remove(idText(n, uuid)), it != expected.end());
            if (it != expected.end())
                expected.erase(it);
            continue;
        }
        const bool sent = random.bounded(2) == 1;
        marks.upsert(idText(n, uuid), sent);
        if (it != expected.end())
            it->second = sent;
        else
            expected.emplace_back(n, sent);
    }

    QStringList ids;
    for (const auto &[n, sent] : expected) {
        ids.append(idText(n, uuid));
        const SendMarks::Mark *mark = marks.find(idText(n, uuid));
        QVERIFY(mark);
        QCOMPARE(mark->sent, sent);
    }
    QCOMPARE(marks.ids(), ids);
    QCOMPARE(marks.size(), qsizetype(expected.size()));
    for (int n = 0; n < range; ++n)
        QCOMPARE(marks.contains(idText(n, uuid)), position(n) != expected.end());
    qsizetype visited = 0;
    marks.forEach([&](const RecordId &id, bool sent) {
        ++visited;
        QCOMPARE(marks.find(id)->sent, sent);
    });
    QCOMPARE(visited, marks.size());
}

// A worker prepares on a copy while the original is edited: neither sees the other's
// changes.
void TestSendMarks::aCopyKeepsItsOwnMarks()
{
    SendMarks original;
    for (int n = 0; n < 100; ++n)
        original.upsert(idText(n, false), n % 2 == 0);
    SendMarks copy = original;
    for (int n = 100; n < 300; ++n)
        copy.upsert(idText(n, false), true);
    copy.upsert(idText(1, false), true);
    QVERIFY(original.remove(idText(0, false)));
    original.upsert(idText(2, false), false);

    QCOMPARE(original.size(), 99);
    QCOMPARE(copy.size(), 300);
    QVERIFY(!original.contains(idText(150, false)));
    QVERIFY(!original.find(idText(1, false))->sent);
    QVERIFY(copy.find(idText(0, false))->sent);
    QVERIFY(copy.find(idText(1, false))->sent);
    QVERIFY(copy.find(idText(2, false))->sent);
    QVERIFY(!original.find(idText(2, false))->sent);
    QCOMPARE(copy.ids().first(), idText(0, false));
    QCOMPARE(original.ids().first(), idText(1, false));

    copy.clear();
    QVERIFY(copy.isEmpty());
    QVERIFY(!copy.find(idText(3, false)));
    QCOMPARE(original.size(), 99);
}

QTEST_GUILESS_MAIN(TestSendMarks)
#include "tst_send_marks.moc"
