/*
 * Checks that asking for a key gives the positions of its rows in ascending order, and that the
 * answer follows the list as it changes. One test runs a table of fixed lists; the other edits a
 * single list between calls on the same object. Both pass the list, the key and idOf to of(),
 * which reads the key of a row through that function.
 */
#include "core/pagination/prepared_row_positions.h"

#include <QtTest>

namespace {
struct Row
{
    QString id;
};

QList<Row> rowsOf(const QStringList &ids)
{
    QList<Row> rows;
    for (const QString &id : ids)
        rows.append({id});
    return rows;
}

const QString &idOf(const Row &row)
{
    return row.id;
}
} // namespace

class TestPreparedRowPositions : public QObject
{
    Q_OBJECT
private slots:
    void findsEveryRowOfAKeyInListOrder_data();
    void findsEveryRowOfAKeyInListOrder();
    void followsTheListItIsAskedAbout();
};

void TestPreparedRowPositions::findsEveryRowOfAKeyInListOrder_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<qsizetype>>("expected");
    // Key b sits at 1, 3 and 5, so the repeated-key case needs each match and the right order.
    const QStringList ids{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                          QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("b")};
    QTest::newRow("a key of one row") << ids << QStringLiteral("c") << QList<qsizetype>{2};
    QTest::newRow("the first row") << ids << QStringLiteral("a") << QList<qsizetype>{0};
    QTest::newRow("a key repeated") << ids << QStringLiteral("b") << QList<qsizetype>{1, 3, 5};
    QTest::newRow("a key no row has") << ids << QStringLiteral("x") << QList<qsizetype>{};
    QTest::newRow("an empty list") << QStringList{} << QStringLiteral("a") << QList<qsizetype>{};
}

void TestPreparedRowPositions::findsEveryRowOfAKeyInListOrder()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, key);
    QFETCH(QList<qsizetype>, expected);
    PreparedRowPositions positions;
    const QList<Row> rows = rowsOf(ids);
    QCOMPARE(positions.of(rows, key, idOf), expected);
    // Asked again from the index built.
    QCOMPARE(positions.of(rows, key, idOf), expected);
}

// Rows removed or moved, or the index taken away: the next look reads the list as it is.
void TestPreparedRowPositions::followsTheListItIsAskedAbout()
{
    PreparedRowPositions positions;
    QList<Row> rows = rowsOf({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    QCOMPARE(positions.of(rows, QStringLiteral("a"), idOf), (QList<qsizetype>{0, 2}));

    // This leaves b, a, so a goes from 0 and 2 to 1, with no call to announce the removal.
    rows.removeFirst();
    QCOMPARE(positions.of(rows, QStringLiteral("a"), idOf), (QList<qsizetype>{1}));

    // The swap turns b, a into a, b at an unchanged size, so rowsMoved() is called before the next
    // look.
    std::swap(rows[0], rows[1]);
    positions.rowsMoved();
    QCOMPARE(positions.of(rows, QStringLiteral("b"), idOf), (QList<qsizetype>{1}));

    const PreparedRowPositions::Index taken = positions.take();
    QVERIFY(!taken.isEmpty());
    // The append and the removal turn a, b into b, b: the size is 2 again, as it was before
    // take(), yet a must be gone.
    rows.append({QStringLiteral("b")});
    rows.removeFirst();
    QCOMPARE(positions.of(rows, QStringLiteral("b"), idOf), (QList<qsizetype>{0, 1}));
    QCOMPARE(positions.of(rows, QStringLiteral("a"), idOf), QList<qsizetype>{});
}

QTEST_MAIN(TestPreparedRowPositions)
#include "tst_prepared_row_positions.moc"
