#include "qo_widgets/widgets/pagination/t_pagination_pages.h"

#include <QtTest>

class TstPaginationPages : public QObject
{
    Q_OBJECT

private slots:
    void visible_data();
    void visible();
};

void TstPaginationPages::visible_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("entries");

    constexpr int gap = TPaginationPages::gap;
    QTest::newRow("no pages") << 0 << 1 << QList<int>{1};
    QTest::newRow("one page") << 1 << 1 << QList<int>{1};
    QTest::newRow("7 pages at 1") << 7 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("7 pages at 7") << 7 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("8 pages at 1") << 8 << 1 << QList<int>{1, 2, 3, 4, 5, gap, 8};
    QTest::newRow("8 pages at 4") << 8 << 4 << QList<int>{1, 2, 3, 4, 5, gap, 8};
    QTest::newRow("8 pages at 5") << 8 << 5 << QList<int>{1, gap, 4, 5, 6, 7, 8};
    QTest::newRow("10 pages at 1") << 10 << 1 << QList<int>{1, 2, 3, 4, 5, gap, 10};
    QTest::newRow("10 pages at 5") << 10 << 5 << QList<int>{1, gap, 4, 5, 6, gap, 10};
    QTest::newRow("10 pages at 9") << 10 << 9 << QList<int>{1, gap, 6, 7, 8, 9, 10};
    QTest::newRow("10 pages at 10") << 10 << 10 << QList<int>{1, gap, 6, 7, 8, 9, 10};
}

void TstPaginationPages::visible()
{
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(QList<int>, entries);
    QCOMPARE(TPaginationPages::visible(pages, current), entries);
}

QTEST_MAIN(TstPaginationPages)
#include "tst_pagination_pages.moc"
