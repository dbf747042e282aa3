#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <atomic>

// The one copy of each text that repeats across many records (a person, a work
// centre, a code). Entries live as long as the program: what repeats is bounded by
// the business's people and places, not by the rows read. Safe from any thread.
namespace TextPool {

// The pooled text equal to text, added when new. A null text gives nullptr.
const QString *intern(QStringView text);
const QString *intern(const QString &text);

namespace detail {
// The text first, so the text's address is its entry's.
struct Entry
{
    QString text;
    quint32 number = 0;
};

constexpr int chunkBits = 14;
constexpr quint32 chunkSize = quint32(1) << chunkBits;
struct Chunk
{
    std::atomic<const QString *> texts[chunkSize] = {};
};
// Filled under the pool's lock; a number is handed out only after its entry is set.
extern std::atomic<Chunk *> chunks[quint32(1) << (32 - chunkBits)];
} // namespace detail

// Each pooled text also has a number, so a row of many such texts holds four bytes
// for each: 0 for null, 1 for the empty text, the others from 2 as they are added.
inline quint32 numberOf(const QString *pooled)
{
    return pooled ? reinterpret_cast<const detail::Entry *>(pooled)->number : 0;
}

// The pooled text of a number numberOf gave; nullptr for 0. Reads no lock.
inline const QString *at(quint32 number)
{
    if (number == 0)
        return nullptr;
    const detail::Chunk *chunk = detail::chunks[number >> detail::chunkBits].load(std::memory_order_acquire);
    return chunk->texts[number & (detail::chunkSize - 1)].load(std::memory_order_relaxed);
}

} // namespace TextPool
