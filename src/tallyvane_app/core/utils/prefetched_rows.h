#pragma once

#include <QList>

#include <cstddef>

// Calls visit for every row in order, asking first for the cache lines of the row a
// few ahead: an export reads each of many thousand rows once, and a row spans
// several lines, so the line being written would otherwise wait on them.
template<typename Row, typename Visit>
void forEachPrefetched(const QList<Row> &rows, Visit &&visit)
{
    constexpr qsizetype ahead = 6;
    const Row *const begin = rows.constData();
    const qsizetype count = rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i + ahead < count) {
            const char *next = reinterpret_cast<const char *>(begin + i + ahead);
            for (std::size_t offset = 0; offset < sizeof(Row); offset += 64)
                __builtin_prefetch(next + offset);
        }
        visit(begin[i]);
    }
}
