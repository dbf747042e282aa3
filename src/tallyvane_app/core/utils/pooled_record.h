#pragma once

#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <unordered_map>
#include <utility>

// A group of texts that repeats across many records as one (a person, a work centre),
// held as the four-byte number of its one pooled copy: a row keeps four bytes where it
// kept four per text. Pooled by every value of the group, never by an id alone, so a
// person renamed between two pages gives two records, each with its own texts.
// Entries live as long as the program, as the pooled texts they hold. Safe from any
// thread.
//
// Record is a value with a defaulted operator==, a constexpr default constructor (the
// blank record, number 0) and poolKey(): the numbers of its pooled texts, which are
// equal exactly when the texts are (null apart from empty). A Record with a member
// derive() has it called once, on the pooled copy, to fill what follows from the texts.
template<typename Record>
class PooledRecord
{
public:
    PooledRecord() = default;
    PooledRecord(const Record &record) : m_number(intern(record)) {}

    const Record &operator*() const { return *at(m_number); }
    const Record *operator->() const { return at(m_number); }
    // Equal for records of equal texts; 0 for the blank record.
    quint32 number() const { return m_number; }

    friend bool operator==(const PooledRecord &a, const PooledRecord &b)
    {
        // Only null and empty texts can differ in number and still be equal.
        return a.m_number == b.m_number || *a == *b;
    }

private:
    using Key = decltype(std::declval<const Record &>().poolKey());
    struct Hash
    {
        std::size_t operator()(const Key &key) const
        {
            std::size_t h = 0;
            for (const quint32 number : key)
                h = (h ^ number) * 0x9E3779B97F4A7C15ULL;
            return h ^ (h >> 29);
        }
    };

    // The records in chunks that never move, found from a number without a lock. The
    // first chunk is there from the start, so the blank record needs no pool; all zero,
    // so neither takes room in the program file.
    static constexpr int chunkBits = 10;
    static constexpr quint32 chunkSize = quint32(1) << chunkBits;
    static constexpr quint32 chunkCount = quint32(1) << 16;
    struct Chunk
    {
        Record records[chunkSize] = {};
    };
    static constinit inline Chunk s_first{};
    static constinit inline std::atomic<Chunk *> s_chunks[chunkCount] = {};

    static Chunk *chunkOf(quint32 number)
    {
        if (number < chunkSize)
            return &s_first;
        return s_chunks[number >> chunkBits].load(std::memory_order_acquire);
    }
    static const Record *at(quint32 number) { return &chunkOf(number)->records[number & (chunkSize - 1)]; }

    struct Pool
    {
        QMutex mutex;
        std::unordered_map<Key, quint32, Hash> numbers;
        quint32 next = 1;

        // Under the lock.
        quint32 add(const Key &key, const Record &record)
        {
            const auto found = numbers.find(key);
            if (found != numbers.end())
                return found->second;
            const quint32 number = next++;
            if (number >= chunkSize * chunkCount)
                qFatal("PooledRecord: more distinct records than numbers");
            std::atomic<Chunk *> &slot = s_chunks[number >> chunkBits];
            if (number >= chunkSize && !slot.load(std::memory_order_relaxed))
                slot.store(new Chunk, std::memory_order_release);
            Record &pooled = chunkOf(number)->records[number & (chunkSize - 1)];
            pooled = record;
            if constexpr (requires { pooled.derive(); })
                pooled.derive();
            numbers.emplace(key, number);
            return number;
        }
    };
    // A short cache per thread in front of the lock: a page repeats a few groups.
    struct Recent
    {
        static constexpr int size = 8;
        Key keys[size] = {};
        quint32 numbers[size] = {};
        int next = 0;
    };

    static quint32 intern(const Record &record)
    {
        const Key key = record.poolKey();
        thread_local Recent recent;
        for (int i = 0; i < Recent::size; ++i) {
            if (recent.numbers[i] && recent.keys[i] == key)
                return recent.numbers[i];
        }
        static Pool pool;
        quint32 number = 0;
        {
            const QMutexLocker lock(&pool.mutex);
            number = pool.add(key, record);
        }
        recent.keys[recent.next] = key;
        recent.numbers[recent.next] = number;
        recent.next = (recent.next + 1) % Recent::size;
        return number;
    }

    quint32 m_number = 0;
};
