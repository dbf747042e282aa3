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
    void textIdsAsHashKeys_data();
    void textIdsAsHashKeys();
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

void TestCompactId::textIdsAsHashKeys_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("in place, one unit apart") << QStringList{"t1", "t2", "t10", "1t", "t"};
    QTest::newRow("the last unit of a full in-place id") << QStringList{"abcdefg", "abcdefh", "abcdef"};
    QTest::newRow("a trailing NUL is part of the id")
        << QStringList{"a", QString::fromLatin1("a\0", 2), QString::fromLatin1("\0", 1)};
    QTest::newRow("shared, apart past eight bytes")
        << QStringList{"record-000000000001", "record-000000000002", "record-00000000001", "abcdefgh"};
    QTest::newRow("in place beside shared") << QStringList{"1234567", "12345678", "123456"};
}

// A lookup table keyed by ids finds each one under its own key only, and an equal id
// made apart (a copy of its text, a share of a longer buffer) under the same key.
void TestCompactId::textIdsAsHashKeys()
{
    QFETCH(QStringList, ids);
    QHash<CompactId, int> byId;
    for (int i = 0; i < ids.size(); ++i)
        byId.insert(CompactId(ids[i]), i);
    QCOMPARE(byId.size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const QString apart = QString(ids[i].constData(), ids[i].size());
        const QString inside = (QStringLiteral("<") + ids[i] + QStringLiteral(">")).mid(1, ids[i].size());
        QCOMPARE(byId.value(CompactId(apart), -1), i);
        QCOMPARE(byId.value(CompactId(inside), -1), i);
        QCOMPARE(qHash(CompactId(apart), 3), qHash(CompactId(ids[i]), 3));
    }
    // A null and an empty id are one id, so they hash alike.
    QCOMPARE(qHash(CompactId(), 5), qHash(CompactId(QString("")), 5));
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
