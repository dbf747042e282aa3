#include "core/utils/text_pool.h"

#include <QHash>
#include <QMutex>

#include <unordered_set>

namespace {
struct Hash
{
    using is_transparent = void;
    size_t operator()(QStringView text) const { return qHash(text); }
    size_t operator()(const QString &text) const { return qHash(QStringView(text)); }
};
struct Equal
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

struct Pool
{
    QMutex mutex;
    // Node based: an entry keeps its address when the set grows.
    std::unordered_set<QString, Hash, Equal> texts;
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
    auto it = p.texts.find(text);
    if (it == p.texts.end())
        it = p.texts.insert(text.toString()).first;
    recent.add(&*it);
    return &*it;
}

const QString *intern(const QString &text)
{
    return intern(text.isNull() ? QStringView() : QStringView(text));
}

} // namespace TextPool
