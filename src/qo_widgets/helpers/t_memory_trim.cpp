#include "qo_widgets/helpers/t_memory_trim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstdint>

#if defined(__GLIBC__)
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
#if defined(__GLIBC__)
// The dynamic loader reads the program's relocation table once, before main; its pages stay
// mapped after that for nothing (0.65 MB). Only whole pages of the table are dropped: the
// loader's symbol tables and the lazily bound calls' table share the pages at its ends. A page
// read again comes back unchanged from the file, which holds only in a read-only segment: a
// written page would lose what was written.
bool inReadOnlySegment(const dl_phdr_info *info, std::uintptr_t from, std::uintptr_t to)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && !(segment.p_flags & PF_W) && start <= from
            && to <= start + segment.p_memsz)
            return true;
    }
    return false;
}

void dropRelocationTable()
{
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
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
                // glibc rewrites the entry to an address as it loads; an offset is below the base.
                if (start != 0 && start < info->dlpi_addr)
                    start += info->dlpi_addr;
                const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
                const std::uintptr_t from = (start + page - 1) & ~(page - 1);
                const std::uintptr_t to = (start + size) & ~(page - 1);
                if (start != 0 && to > from && inReadOnlySegment(info, from, to))
                    madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
            }
            return 1; // the first object is the program itself
        },
        nullptr);
}
#endif
} // namespace

void TMemoryTrim::afterBurst()
{
#if defined(__GLIBC__)
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(settleMs);
        // A few hundred microseconds for the heap after signing in.
        QObject::connect(timer, &QTimer::timeout, [] {
            static const bool dropped = (dropRelocationTable(), true);
            Q_UNUSED(dropped);
            malloc_trim(0);
        });
    }
    timer->start();
#endif
}
