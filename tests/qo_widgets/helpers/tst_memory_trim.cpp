#include "qo_widgets/helpers/t_memory_trim.h"

#include <QFile>
#include <QtTest>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__GLIBC__)
#include <link.h>
#include <unistd.h>
#endif

namespace {
#if defined(__GLIBC__)
struct Range
{
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
};

// The whole pages of this program's relocation table, as the loader left them.
Range relocationPages()
{
    Range range;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                std::uintptr_t start = 0;
                std::uintptr_t size = 0;
                for (auto *d = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                     d->d_tag != DT_NULL; ++d) {
                    if (d->d_tag == DT_RELA)
                        start = d->d_un.d_ptr;
                    else if (d->d_tag == DT_RELASZ)
                        size = d->d_un.d_val;
                }
                if (start < info->dlpi_addr)
                    start += info->dlpi_addr;
                const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
                *static_cast<Range *>(data) = {(start + page - 1) & ~(page - 1), (start + size) & ~(page - 1)};
            }
            return 1;
        },
        &range);
    return range;
}

// How many pages of the range this process has mapped in.
int residentPages(Range range)
{
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly))
        return -1;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    pagemap.seek(qint64(range.from / page * 8));
    const QByteArray entries = pagemap.read(qint64((range.to - range.from) / page * 8));
    int resident = 0;
    for (qsizetype at = 0; at + 8 <= entries.size(); at += 8) {
        quint64 entry = 0;
        std::memcpy(&entry, entries.constData() + at, 8);
        resident += int(entry >> 63);
    }
    return resident;
}

// Written before the trim, on pages of their own: a trim that drops a written page loses it.
alignas(4096) char written[3 * 4096];

// Addresses the loader fills in: they give this small program a relocation table of whole
// pages (a test links so little of the toolkit that its own table spans hardly a page).
constexpr std::size_t addressCount = 4096;
const char text[addressCount] = {};
template<std::size_t... I>
constexpr std::array<const char *, sizeof...(I)> addressesOf(std::index_sequence<I...>)
{
    return {{(text + I)...}};
}
const std::array<const char *, addressCount> addresses = addressesOf(std::make_index_sequence<addressCount>());
#endif
} // namespace

class TestMemoryTrim : public QObject
{
    Q_OBJECT
private slots:
    void theRelocationTableLeavesAndWrittenDataStays();
};

void TestMemoryTrim::theRelocationTableLeavesAndWrittenDataStays()
{
#if defined(__GLIBC__)
    const Range table = relocationPages();
    if (table.to <= table.from)
        QSKIP("this program's relocation table spans no whole page");
    QVERIFY(residentPages(table) > 0);
    volatile std::size_t last = addressCount - 1;
    QCOMPARE(addresses[last], text + last);
    std::memset(written, 0x5a, sizeof written);
    auto *heap = new QByteArray(1 << 20, 'h');

    TMemoryTrim::afterBurst();
    QTRY_COMPARE_WITH_TIMEOUT(residentPages(table), 0, 5 * TMemoryTrim::settleMs + 1000);

    for (char c : written)
        QCOMPARE(c, char(0x5a));
    QCOMPARE(heap->count('h'), qsizetype(1 << 20));
    delete heap;
#else
    QSKIP("trims only with glibc");
#endif
}

QTEST_MAIN(TestMemoryTrim)
#include "tst_memory_trim.moc"
