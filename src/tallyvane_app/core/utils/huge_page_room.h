#pragma once

#include <QList>

#include <cstddef>
#include <cstdlib>
#include <new>

// Room for a list of many thousand rows in 2 MiB pages. The first touch of a fresh
// 4 KiB page costs microseconds on a virtual machine, more than building the row that
// fills a twentieth of it; a 2 MiB page costs about as much as one of them. The list
// is an ordinary QList: it frees the room with the C library's free and grows it with
// realloc, as its own.
class HugePageRoom
{
public:
    // Below this the room is an ordinary reservation: aligning it leaves up to a huge
    // page of address space unused before it, too much beside a shorter list.
    static constexpr std::size_t leastBytes = std::size_t(8) << 20;

    // An empty list with room for at least `capacity` elements, filled up to the end
    // of its last huge page. `least` may be lower for a list whose first touch of fresh
    // pages costs more than the slack does.
    template<class T>
    static QList<T> listWithRoom(qsizetype capacity, std::size_t least = leastBytes)
    {
        using Data = QTypedArrayData<T>;
        constexpr qsizetype alignment = alignof(typename Data::AlignmentDummy);
        // Where QList looks for its first element behind a header at the start of a block.
        constexpr std::size_t offset = (sizeof(QArrayData) + alignment - 1) & ~std::size_t(alignment - 1);
        const std::size_t wanted = offset + std::size_t(capacity) * sizeof(T);
        std::size_t bytes = 0;
        void *block = wanted >= least ? allocate(wanted, bytes) : nullptr;
        if (!block) {
            QList<T> list;
            list.reserve(capacity);
            return list;
        }
        auto *header = static_cast<Data *>(new (block) QArrayData);
        header->ref_.storeRelaxed(1);
        header->flags = QArrayData::CapacityReserved;
        header->alloc = qsizetype((bytes - offset) / sizeof(T));
        return QList<T>(QArrayDataPointer<T>(header, Data::dataStart(header, alignment), 0));
    }

    // A block of at least `wanted` bytes, starting on a huge page and `bytes` long (whole
    // huge pages), to be freed with free; null where there is none to have.
    static void *allocate(std::size_t wanted, std::size_t &bytes);
};

// An allocator for a container that is one of several beside a long list (its index,
// say): its blocks of a huge page or more get huge-page room, smaller ones come from
// the heap. Every block is freed with free.
template<class T>
struct HugePageAllocator
{
    using value_type = T;
    static constexpr std::size_t leastBytes = std::size_t(2) << 20;

    HugePageAllocator() = default;
    template<class U>
    HugePageAllocator(const HugePageAllocator<U> &)
    {
    }

    T *allocate(std::size_t count)
    {
        const std::size_t wanted = count * sizeof(T);
        std::size_t bytes = 0;
        void *block = wanted >= leastBytes ? HugePageRoom::allocate(wanted, bytes) : nullptr;
        if (!block)
            block = std::malloc(wanted);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }
    void deallocate(T *block, std::size_t) { std::free(block); }

    friend bool operator==(const HugePageAllocator &, const HugePageAllocator &) { return true; }
};
