/*
 * Checks the pure calculation that picks which page numbers a bar shows and where it leaves a gap.
 * One table lists exact results for the default number of entries. The other varies that number
 * and tests general rules on a wide sweep of inputs, with exact results for a few rows.
 */
#include "qo_widgets/widgets/pagination/t_pagination_pages.h"

#include <QtTest>

class TstPaginationPages : public QObject
{
    Q_OBJECT

private slots:
    void visible_data();
    void visible();
    void neverMoreEntriesThanAllowed_data();
    void neverMoreEntriesThanAllowed();
};

void TstPaginationPages::visible_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("entries");

    constexpr int gap = TPaginationPages::gap;
    // Zero pages still give page 1, so the list is not empty.
    QTest::newRow("no pages") << 0 << 1 << QList<int>{1};
    QTest::newRow("one page") << 1 << 1 << QList<int>{1};
    QTest::newRow("7 pages at 1") << 7 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("7 pages at 7") << 7 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("8 pages at 1") << 8 << 1 << QList<int>{1, 2, 3, 4, 5, gap, 8};
    // The run at the start holds up to page 4; at page 5 it breaks away and joins the run at the
    // end, which the next row shows.
    QTest::newRow("8 pages at 4") << 8 << 4 << QList<int>{1, 2, 3, 4, 5, gap, 8};
    QTest::newRow("8 pages at 5") << 8 << 5 << QList<int>{1, gap, 4, 5, 6, 7, 8};
    QTest::newRow("10 pages at 1") << 10 << 1 << QList<int>{1, 2, 3, 4, 5, gap, 10};
    // Both ends and two gaps take four of the seven places, which leaves three for the current
    // page and its neighbours: 4, 5 and 6.
    QTest::newRow("10 pages at 5") << 10 << 5 << QList<int>{1, gap, 4, 5, 6, gap, 10};
    QTest::newRow("10 pages at 9") << 10 << 9 << QList<int>{1, gap, 6, 7, 8, 9, 10};
    QTest::newRow("10 pages at 10") << 10 << 10 << QList<int>{1, gap, 6, 7, 8, 9, 10};
}

void TstPaginationPages::neverMoreEntriesThanAllowed_data()
{
    QTest::addColumn<int>("maxVisible");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("entries"); // empty: only the rules below are checked

    constexpr int gap = TPaginationPages::gap;
    // An even count: one page fewer before the current page than after it.
    QTest::newRow("6 of 20 at 1") << 6 << 20 << 1 << QList<int>{1, 2, 3, 4, gap, 20};
    // Six places less two ends and two gaps leave two pages, 10 and 11, so none comes before the
    // current one.
    QTest::newRow("6 of 20 at 10") << 6 << 20 << 10 << QList<int>{1, gap, 10, 11, gap, 20};
    QTest::newRow("6 of 20 at 20") << 6 << 20 << 20 << QList<int>{1, gap, 17, 18, 19, 20};
    QTest::newRow("8 of 30 at 15") << 8 << 30 << 15 << QList<int>{1, gap, 14, 15, 16, 17, gap, 30};
    // Six pages remain in the middle: two before page 20 and three after it.
    QTest::newRow("10 of 40 at 20") << 10 << 40 << 20 << QList<int>{1, gap, 18, 19, 20, 21, 22, 23, gap, 40};
    // Three page counts matter for each limit: exactly the limit, where no gap is needed, one
    // more, the first that needs a gap, and 50, where both gaps can appear. With every current
    // page this makes 396 rows.
    for (int maxVisible : {5, 6, 7, 8, 9, 10}) {
        for (int pages : {maxVisible, maxVisible + 1, 50}) {
            for (int current = 1; current <= pages; ++current)
                QTest::addRow("%d of %d at %d", maxVisible, pages, current)
                    << maxVisible << pages << current << QList<int>{};
        }
    }
}

void TstPaginationPages::neverMoreEntriesThanAllowed()
{
    QFETCH(int, maxVisible);
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(QList<int>, entries);

    const QList<int> shown = TPaginationPages::visible(pages, current, maxVisible);
    if (!entries.isEmpty())
        QCOMPARE(shown, entries);
    // The allowance is used up, not merely kept: 50 pages with a limit of 6 must give six entries.
    QCOMPARE(shown.size(), std::min(pages, maxVisible));
    QCOMPARE(shown.first(), 1);
    QCOMPARE(shown.last(), pages);
    QVERIFY(shown.contains(current));
    // Pages rise, and a gap stands exactly where pages are left out.
    for (int i = 1; i < shown.size(); ++i) {
        if (shown[i] == TPaginationPages::gap) {
            // A gap needs a page on both sides, so it may neither end the list nor follow another
            // gap.
            QVERIFY(i + 1 < shown.size() && shown[i - 1] != TPaginationPages::gap);
            // At least one page must be missing: 1, gap, 3 would pass, while 1, gap, 2 would not.
            QVERIFY(shown[i + 1] > shown[i - 1] + 1);
        } else if (shown[i - 1] != TPaginationPages::gap) {
            // Neighbours without a gap must be consecutive. A page right after a gap needs no
            // check here, as it was compared when the gap was reached.
            QCOMPARE(shown[i], shown[i - 1] + 1);
        }
    }
}

void TstPaginationPages::visible()
{
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(QList<int>, entries);
    // The limit is left out, so these rows also pin down its default, which they show to be seven.
    QCOMPARE(TPaginationPages::visible(pages, current), entries);
}

QTEST_MAIN(TstPaginationPages)
#include "tst_pagination_pages.moc"
