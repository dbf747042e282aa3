#include "core/utils/huge_page_room.h"

#include <QtTest>

#include <array>
#include <cstdint>

namespace {
// About the size of a prepared row: a huge-page list of these holds a few thousand a page.
struct WideRow
{
    std::array<std::uint64_t, 24> words{};
    friend bool operator==(const WideRow &a, const WideRow &b) { return a.words == b.words; }
};

WideRow wideRow(qsizetype i)
{
    WideRow row;
    row.words.fill(std::uint64_t(i));
    return row;
}

template<class T, class Make>
bool holds(const QList<T> &list, qsizetype count, Make make)
{
    if (list.size() != count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (!(list.at(i) == make(i)))
            return false;
    }
    return true;
}
} // namespace

// The room is adopted by an ordinary list, which frees, grows and copies it as its own:
// a wrong header or capacity shows as lost or corrupted rows once the list outgrows it.
class TestHugePageRoom : public QObject
{
    Q_OBJECT
private slots:
    void listBehavesAsItsOwn_data();
    void listBehavesAsItsOwn();
    void roomStartsOnAHugePage();
};

void TestHugePageRoom::listBehavesAsItsOwn_data()
{
    QTest::addColumn<qsizetype>("rows");
    QTest::newRow("below the threshold") << qsizetype(100);
    QTest::newRow("one huge page") << qsizetype((std::size_t(8) << 20) / sizeof(WideRow) + 1);
    QTest::newRow("several huge pages") << qsizetype(200'000);
}

void TestHugePageRoom::listBehavesAsItsOwn()
{
    QFETCH(qsizetype, rows);
    QList<WideRow> list = HugePageRoom::listWithRoom<WideRow>(rows);
    QVERIFY(list.isEmpty());
    QVERIFY(list.capacity() >= rows);

    const WideRow *start = list.constData();
    for (qsizetype i = 0; i < rows; ++i)
        list.append(wideRow(i));
    QCOMPARE(list.constData(), start); // filled in place, no reallocation
    QVERIFY(holds(list, rows, wideRow));

    // A copy shares the room; changing it detaches and leaves the original whole.
    QList<WideRow> copy = list;
    copy[0] = wideRow(-1);
    QVERIFY(holds(list, rows, wideRow));
    QCOMPARE(copy.at(0), wideRow(-1));

    // Growing past the room moves the rows to a larger block.
    const qsizetype more = list.capacity() - list.size() + 10;
    for (qsizetype i = 0; i < more; ++i)
        list.append(wideRow(rows + i));
    QVERIFY(holds(list, rows + more, wideRow));

    list.clear();
    QVERIFY(list.isEmpty());
}

void TestHugePageRoom::roomStartsOnAHugePage()
{
#if defined(__linux__)
    const qsizetype rows = 100'000;
    const QList<WideRow> list = HugePageRoom::listWithRoom<WideRow>(rows);
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const auto first = reinterpret_cast<std::uintptr_t>(list.constData());
    // The list's header sits at the start of the block, its rows right behind it.
    QVERIFY(first % hugePage < 64);
    // The room ends with the block's last huge page.
    const std::uintptr_t end = first + std::uintptr_t(list.capacity()) * sizeof(WideRow);
    const std::uintptr_t blockEnd =
        (first / hugePage) * hugePage
        + ((first % hugePage + std::uintptr_t(rows) * sizeof(WideRow) + hugePage - 1) / hugePage) * hugePage;
    QVERIFY(end <= blockEnd);
    QVERIFY(blockEnd - end < sizeof(WideRow));
#else
    QSKIP("huge pages are asked for on Linux only");
#endif
}

QTEST_APPLESS_MAIN(TestHugePageRoom)
#include "tst_huge_page_room.moc"
