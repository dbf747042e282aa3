/*
 * Checks a list addressed by key that keeps insertion order through replacement and removal, and a
 * coroutine that joins numbered pages into one list. The queue tests compare the values in order
 * and also look entries up by key, so the two views must agree. The page tests pass in a coroutine
 * that makes up pages from their numbers, and run it under QCoro::waitFor.
 */
#include "core/utils/fetch_all_pages.h"
#include "core/utils/keyed_queue.h"

#include <QtTest>

#include <stdexcept>

// The two list helpers the processing controllers build their caches and fetches on.
class TestKeyedQueue : public QObject
{
    Q_OBJECT
private slots:
    void upsertKeepsPlaceAndRemoveKeepsOrder();
    void manyRemovalsCompactWithoutLosingEntries();
    void fetchAllPagesStopsAtLastPage();
    void fetchAllPagesFailsAsAWhole();
};

void TestKeyedQueue::upsertKeepsPlaceAndRemoveKeepsOrder()
{
    KeyedQueue<int> queue;
    queue.upsert("a", 1);
    queue.upsert("b", 2);
    queue.upsert("c", 3);
    queue.upsert("a", 10); // replaced where it stands
    QCOMPARE(queue.values(), (QList<int>{10, 2, 3}));
    QVERIFY(queue.remove("b"));
    QVERIFY(!queue.remove("b"));
    queue.upsert("b", 20); // a removed key comes back at the end
    QCOMPARE(queue.values(), (QList<int>{10, 3, 20}));
    QCOMPARE(queue.size(), 3);
    QCOMPARE(*queue.find("c"), 3);
    QVERIFY(queue.find("x") == nullptr);
}

void TestKeyedQueue::manyRemovalsCompactWithoutLosingEntries()
{
    KeyedQueue<int> queue;
    for (int i = 0; i < 1000; ++i)
        queue.upsert(QString::number(i), i);
    for (int i = 0; i < 1000; i += 2)
        queue.remove(QString::number(i));
    // Multiples of 6 went in the first pass, so half of these calls name absent keys. The two
    // passes take 500 and 150 entries and leave 350.
    for (int i = 0; i < 900; i += 3)
        queue.remove(QString::number(i));
    QList<int> expected;
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 != 0 && (i >= 900 || i % 3 != 0))
            expected.append(i);
    }
    QCOMPARE(queue.values(), expected);
    for (int i : expected)
        QCOMPARE(*queue.find(QString::number(i)), i);
    // Key 1 is the first survivor, so replacing it in place puts -1 at the front; appending would
    // put it last.
    queue.upsert("1", -1);
    QCOMPARE(queue.values().first(), -1);
}

void TestKeyedQueue::fetchAllPagesStopsAtLastPage()
{
    QList<int> asked;
    auto fetch = [&asked](int page) -> QCoro::Task<PaginatedResult<int>> {
        asked.append(page);
        PaginatedResult<int> result;
        result.items = {page * 10, page * 10 + 1};
        // Pages 1 and 2 promise another, page 3 does not. Going by totalPages would stop after
        // page 1.
        result.hasNextPage = page < 3;
        result.totalPages = 1; // not consulted
        co_return result;
    };
    const QList<int> all = QCoro::waitFor(fetchAllPages<int>(fetch));
    QCOMPARE(asked, (QList<int>{1, 2, 3}));
    QCOMPARE(all, (QList<int>{10, 11, 20, 21, 30, 31}));
}

void TestKeyedQueue::fetchAllPagesFailsAsAWhole()
{
    auto fetch = [](int page) -> QCoro::Task<PaginatedResult<int>> {
        if (page == 2)
            throw std::runtime_error("page 2 failed");
        PaginatedResult<int> result;
        result.items = {page};
        // No page ends the run, so the exception has to, and the item from page 1 must not come
        // back as a partial result.
        result.hasNextPage = true;
        co_return result;
    };
    // waitFor cannot carry an exception out of its loop: catch inside the coroutine.
    auto run = [](auto fetchPage) -> QCoro::Task<QString> {
        try {
            co_await fetchAllPages<int>(fetchPage);
        } catch (const std::runtime_error &error) {
            co_return QString::fromUtf8(error.what());
        }
        // Reached when nothing was thrown; the empty text then fails the comparison.
        co_return QString();
    };
    QCOMPARE(QCoro::waitFor(run(fetch)), QStringLiteral("page 2 failed"));
}

QTEST_MAIN(TestKeyedQueue)
#include "tst_keyed_queue.moc"
