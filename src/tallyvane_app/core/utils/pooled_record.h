#pragma once

#include <QMutex>

#include <array>
#include <cstddef>
#include <unordered_set>
#include <utility>

// A group of texts that repeats across many records as one (a person, a work centre),
// held as a pointer to its one pooled copy: a row keeps eight bytes where it kept a
// pointer per text. Pooled by every value of the group, never by an id alone, so a
// person renamed between two pages gives two records, each with its own texts.
// Entries live as long as the program, as the pooled texts they hold. Safe from any
// thread.
//
// Record is a value with a defaulted operator== and poolKey(): the addresses of its
// pooled texts, which are equal exactly when the texts are (null apart from empty).
template<typename Record>
class PooledRecord
{
public:
    PooledRecord() = default;
    PooledRecord(const Record &record) : m_record(intern(record)) {}

    const Record &operator*() const { return *m_record; }
    const Record *operator->() const { return m_record; }

    friend bool operator==(const PooledRecord &a, const PooledRecord &b)
    {
        return a.m_record == b.m_record || *a.m_record == *b.m_record;
    }

private:
    using Key = decltype(std::declval<const Record &>().poolKey());
    struct Hash
    {
        std::size_t operator()(const Record &record) const
        {
            // Addresses, so no text is read.
            std::size_t h = 0;
            for (const auto *pooled : record.poolKey())
                h = (h ^ reinterpret_cast<std::size_t>(pooled)) * 0x9E3779B97F4A7C15ULL;
            return h ^ (h >> 29);
        }
    };
    struct Equal
    {
        bool operator()(const Record &a, const Record &b) const { return a.poolKey() == b.poolKey(); }
    };
    struct Pool
    {
        QMutex mutex;
        // Node based: an entry keeps its address when the set grows.
        std::unordered_set<Record, Hash, Equal> records;
    };
    // A short cache per thread in front of the lock: a page repeats a few groups.
    struct Recent
    {
        static constexpr int size = 8;
        Key keys[size] = {};
        const Record *records[size] = {};
        int next = 0;
    };

    static const Record *blank()
    {
        static const Record none;
        return &none;
    }
    static const Record *intern(const Record &record)
    {
        const Key key = record.poolKey();
        thread_local Recent recent;
        for (int i = 0; i < Recent::size; ++i) {
            if (recent.records[i] && recent.keys[i] == key)
                return recent.records[i];
        }
        static Pool pool;
        const Record *pooled = nullptr;
        {
            const QMutexLocker lock(&pool.mutex);
            pooled = &*pool.records.insert(record).first;
        }
        recent.keys[recent.next] = key;
        recent.records[recent.next] = pooled;
        recent.next = (recent.next + 1) % Recent::size;
        return pooled;
    }

    const Record *m_record = blank();
};
