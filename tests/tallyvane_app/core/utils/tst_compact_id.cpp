#include "core/utils/compact_id.h"

#include <QtTest>

// Record ids: a UUID is kept as its bytes and must come back as written; everything
// else is kept as text. Equality and hashing must agree with the texts.
class TestCompactId : public QObject
{
    Q_OBJECT
private slots:
    void givesTheIdBack_data();
    void givesTheIdBack();
    void equalIdsHashAlike();
    void nullAndEmpty();
};

void TestCompactId::givesTheIdBack_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("asBytes");
    QTest::newRow("lower case") << QString("0b9c1f1e-5d1a-4d7b-9f6e-2a1c3b4d5e6f") << true;
    QTest::newRow("upper case") << QString("0B9C1F1E-5D1A-4D7B-9F6E-2A1C3B4D5E6F") << true;
    QTest::newRow("digits only") << QString("00000000-0000-0000-0000-000000000000") << true;
    QTest::newRow("mixed case") << QString("0b9c1f1e-5D1A-4d7b-9f6e-2a1c3b4d5e6f") << false;
    QTest::newRow("braces") << QString("{0b9c1f1e-5d1a-4d7b-9f6e-2a1c3b4d5e6f}") << false;
    QTest::newRow("dash out of place") << QString("0b9c1f1e5-d1a-4d7b-9f6e-2a1c3b4d5e6f") << false;
    QTest::newRow("not hex") << QString("0b9c1f1e-5d1a-4d7b-9f6e-2a1c3b4d5e6g") << false;
    QTest::newRow("short id") << QString("t1") << false;
    QTest::newRow("long id") << QString("record-000000000001") << false;
}

void TestCompactId::givesTheIdBack()
{
    QFETCH(QString, id);
    QFETCH(bool, asBytes);
    const CompactId compact(id);
    QCOMPARE(compact.isUuid(), asBytes);
    QCOMPARE(compact.toString(), id);
    QVERIFY(compact == id);
    QVERIFY(compact == CompactId(id));
    CompactId copy = compact;
    CompactId moved = std::move(copy);
    copy = moved;
    QCOMPARE(copy.toString(), id);
    QCOMPARE(NullableCompactId(id).value(), id);
}

void TestCompactId::equalIdsHashAlike()
{
    const QString lower = "0b9c1f1e-5d1a-4d7b-9f6e-2a1c3b4d5e6f";
    QCOMPARE(qHash(CompactId(lower), 7), qHash(CompactId(QString(lower)), 7));
    QCOMPARE(qHash(CompactId(QString("t1"))), qHash(CompactId(QString("t1"))));
    // The same bytes written in the other case are another id: it goes back as written.
    QVERIFY(CompactId(lower) != CompactId(lower.toUpper()));
    QVERIFY(CompactId(lower) != lower.toUpper());
    QVERIFY(CompactId(lower) != CompactId(QString("0b9c1f1e-5d1a-4d7b-9f6e-2a1c3b4d5e60")));
    QHash<CompactId, int> byId;
    for (int i = 0; i < 100; ++i)
        byId.insert(CompactId(QStringLiteral("0b9c1f1e-5d1a-4d7b-9f6e-%1").arg(i, 12, 10, QLatin1Char('0'))), i);
    QCOMPARE(byId.value(CompactId(QString("0b9c1f1e-5d1a-4d7b-9f6e-000000000042")), -1), 42);
}

void TestCompactId::nullAndEmpty()
{
    QVERIFY(CompactId().isNull());
    QVERIFY(CompactId() == CompactId(QString("")));
    QVERIFY(CompactId().toString().isNull());
    QVERIFY(NullableCompactId() != NullableCompactId(QString("")));
    QVERIFY(NullableCompactId() == std::nullopt);
    QVERIFY(!NullableCompactId(QString("")).isNull());
}

QTEST_GUILESS_MAIN(TestCompactId)
#include "tst_compact_id.moc"
