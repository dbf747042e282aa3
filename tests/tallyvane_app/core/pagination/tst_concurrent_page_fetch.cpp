#include "core/pagination/concurrent_page_fetch.h"

#include <QtTest>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

namespace {
// A list served with a delay that makes later pages answer first, one item a page.
struct FakeList
{
    int lastPage = 1; // the page that says no next page follows
    int announcedPages = 1;
    int announcedCount = 1;
    int failingPage = 0;
    int inFlight = 0;
    int maxInFlight = 0;
    QList<int> asked;

    QCoro::Task<PaginatedResult<int>> page(int number)
    {
        asked.append(number);
        maxInFlight = std::max(maxInFlight, ++inFlight);
        co_await QCoro::sleepFor(std::chrono::milliseconds(2 * (12 - number % 12)));
        --inFlight;
        if (number == failingPage)
            throw std::runtime_error("page failed");
        PaginatedResult<int> result;
        result.items = {number};
        result.pageNumber = number;
        result.totalPages = announcedPages;
        result.totalCount = announcedCount;
        result.hasPreviousPage = number > 1;
        result.hasNextPage = number < lastPage;
        co_return result;
    }
};

QCoro::Task<QList<int>> handedPages(ConcurrentPageFetch<int> &fetch, QString *error)
{
    QList<int> pages;
    try {
        for (;;) {
            const std::optional<PaginatedResult<int>> page = co_await fetch.next();
            if (!page)
                break;
            pages.append(page->items.value(0));
        }
    } catch (const std::exception &failure) {
        *error = QString::fromUtf8(failure.what());
    }
    co_return pages;
}

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out.append(i);
    return out;
}
} // namespace

// Pages fetched several at a time are handed on in order and end where a page says so.
class TestConcurrentPageFetch : public QObject
{
    Q_OBJECT
private slots:
    void pagesInOrderUpToTheLastOne_data();
    void pagesInOrderUpToTheLastOne();
    void anOvertakenFetchAsksForNoMorePages();
};

void TestConcurrentPageFetch::pagesInOrderUpToTheLastOne_data()
{
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("announcedPages");
    QTest::addColumn<int>("announcedCount");
    QTest::addColumn<int>("failingPage");
    QTest::addColumn<QList<int>>("handed");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<int>("maxInFlight");
    QTest::addColumn<QString>("error");

    QTest::newRow("counts right") << 10 << 10 << 10 << 0 << range(1, 10) << range(1, 10) << 4 << QString();
    QTest::newRow("a single page") << 1 << 1 << 1 << 0 << range(1, 1) << range(1, 1) << 1 << QString();
    // Past the plan the list goes on one page at a time until a page says it is the last.
    QTest::newRow("counts too short") << 7 << 3 << 3 << 0 << range(1, 7) << range(1, 7) << 2 << QString();
    QTest::newRow("no counts at all") << 5 << 0 << 0 << 0 << range(1, 5) << range(1, 5) << 1 << QString();
    // The count of records plans further than the count of pages.
    QTest::newRow("records counted further") << 6 << 2 << 6 << 0 << range(1, 6) << range(1, 6) << 4 << QString();
    // Pages asked for ahead of the last one are dropped, never handed on.
    QTest::newRow("counts too long") << 3 << 10 << 10 << 0 << range(1, 3) << range(1, 6) << 4 << QString();
    QTest::newRow("a failed page") << 10 << 10 << 10 << 4 << range(1, 3) << range(1, 7) << 4
                                   << QStringLiteral("page failed");
}

void TestConcurrentPageFetch::pagesInOrderUpToTheLastOne()
{
    QFETCH(int, lastPage);
    QFETCH(int, announcedPages);
    QFETCH(int, announcedCount);
    QFETCH(int, failingPage);
    FakeList list{.lastPage = lastPage,
                  .announcedPages = announcedPages,
                  .announcedCount = announcedCount,
                  .failingPage = failingPage};
    QString error;
    QList<int> handed;
    {
        ConcurrentPageFetch<int> fetch([&list](int page) { return list.page(page); }, 1, 4);
        handed = QCoro::waitFor(handedPages(fetch, &error));
    }
    // The requests left behind end on their own.
    QTRY_COMPARE(list.inFlight, 0);
    QTEST(handed, "handed");
    QTEST(list.asked, "asked");
    QTEST(list.maxInFlight, "maxInFlight");
    QTEST(error, "error");
}

void TestConcurrentPageFetch::anOvertakenFetchAsksForNoMorePages()
{
    FakeList list{.lastPage = 20, .announcedPages = 20, .announcedCount = 20};
    int handed = 0;
    ConcurrentPageFetch<int> fetch([&list](int page) { return list.page(page); }, 1, 3);
    fetch.setOvertaken([&handed] { return handed >= 2; });
    QString error;
    const auto collect = [&]() -> QCoro::Task<void> {
        try {
            while (co_await fetch.next())
                ++handed;
        } catch (const ListLoadOvertaken &failure) {
            error = QString::fromUtf8(failure.what());
        }
    };
    QCoro::waitFor(collect());
    QTRY_COMPARE(list.inFlight, 0);
    QCOMPARE(handed, 2);
    QVERIFY(!error.isEmpty());
    // Page 1, the window of three after it and the one asked for as page 2 was handed
    // on; none once overtaken.
    QCOMPARE(list.asked, range(1, 5));
}

QTEST_GUILESS_MAIN(TestConcurrentPageFetch)
#include "tst_concurrent_page_fetch.moc"
