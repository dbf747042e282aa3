/*
 * Hands out one lasting address for each distinct text. intern() asks the calling thread's Recent
 * cache first, then takes the pool's lock, under which Pool::add() finds the text or stores it
 * with the next number and enters its address in the chunk table that TextPool::at() reads without
 * the lock. Entries are never removed, which is what lets the caches and callers keep bare
 * pointers.
 */
#include "core/utils/text_pool.h"

#include <QHash>
#include <QMutex>

#include <type_traits>
#include <unordered_set>

namespace {
using TextPool::detail::Entry;
// numberOf() casts a text's address to its entry, which is valid only while Entry is standard
// layout with the text as its first member.
static_assert(std::is_standard_layout_v<Entry>);

struct EntryHash
{
    using is_transparent = void;
    size_t operator()(QStringView text) const { return qHash(text); }
    // Hashed as a view, so an entry and a bare view of the same text get the same hash and a
    // lookup needs no QString of its own.
    size_t operator()(const Entry &entry) const { return qHash(QStringView(entry.text)); }
};
struct EntryEqual
{
    using is_transparent = void;
    static QStringView textOf(QStringView text) { return text; }
    static QStringView textOf(const Entry &entry) { return entry.text; }
    template<class A, class B>
    bool operator()(const A &a, const B &b) const
    {
        return textOf(a) == textOf(b);
    }
};

struct Pool
{
    QMutex mutex;
    // Node based: an entry keeps its address when the set grows.
    std::unordered_set<Entry, EntryHash, EntryEqual> texts;
    quint32 next = 1;

    // Under the lock.
    const Entry &add(QStringView text)
    {
        auto it = texts.find(text);
        if (it != texts.end())
            return *it;
        const quint32 number = next++;
        Q_ASSERT(number != 0);
        it = texts.insert(Entry{text.toString(), number}).first;
        // The high bits pick the chunk and the low 14 the place in it: number 20000 goes to chunk
        // 1, place 3616.
        auto &slot = TextPool::detail::chunks[number >> TextPool::detail::chunkBits];
        // The release store pairs with the acquire in at(): a reader that sees the chunk's address
        // also sees its slots initialised.
        if (!slot.load(std::memory_order_relaxed))
            slot.store(new TextPool::detail::Chunk{}, std::memory_order_release);
        slot.load(std::memory_order_relaxed)
            ->texts[number & (TextPool::detail::chunkSize - 1)]
            .store(&it->text, std::memory_order_relaxed);
        return *it;
    }

    Pool()
    {
        // Number 1, so an empty text is told without a lookup.
        add(QStringView(u""));
    }
};

Pool &pool()
{
    static Pool instance;
    return instance;
}

// A short cache per thread in front of the lock: the same few texts come in a row.
struct Recent
{
    static constexpr int size = 16;
    const QString *entries[size] = {};
    int next = 0;

    const QString *find(QStringView text) const
    {
        for (const QString *entry : entries) {
            if (entry && entry->size() == text.size() && QStringView(*entry) == text)
                return entry;
        }
        return nullptr;
    }
    void add(const QString *entry)
    {
        entries[next] = entry;
        next = (next + 1) % size;
    }
};
} // namespace

namespace TextPool {

const QString *intern(QStringView text)
{
    if (text.isNull())
        return nullptr;
    thread_local Recent recent;
    if (const QString *hit = recent.find(text))
        return hit;
    Pool &p = pool();
    const QMutexLocker lock(&p.mutex);
    const QString *entry = &p.add(text).text;
    recent.add(entry);
    return entry;
}

const QString *intern(const QString &text)
{
    return intern(text.isNull() ? QStringView() : QStringView(text));
}

namespace detail {
std::atomic<Chunk *> chunks[quint32(1) << (32 - chunkBits)];
} // namespace detail

} // namespace TextPool
