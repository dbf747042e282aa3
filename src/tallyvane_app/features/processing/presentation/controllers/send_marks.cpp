#include "features/processing/presentation/controllers/send_marks.h"

#include <algorithm>

namespace {
constexpr std::size_t leastCells = 16;

bool tooFull(qsizetype used, std::size_t cells)
{
    return std::size_t(used) * 4 > cells * 3;
}
} // namespace

void SendMarks::upsert(const CompactId &id, size_t hash, bool sent)
{
    if (!d)
        d = new Table;
    Table &table = *d;
    if (tooFull(table.used + 1, table.cells.size()))
        table.rebuild(table.live + 1);
    const std::size_t mask = table.mask;
    const auto tag = quint32(quint64(hash) >> 32);
    // A removed cell met on the way is taken, unless the id stands further on.
    std::size_t reuse = table.cells.size();
    std::size_t at = hash & mask;
    for (;; at = (at + 1) & mask) {
        const quint64 cell = table.cells[at];
        const auto index = quint32(cell);
        if (index == 0)
            break;
        if (index == Table::removed) {
            if (reuse == table.cells.size())
                reuse = at;
            continue;
        }
        if (quint32(cell >> 32) == tag && table.entries[index - 1].id == id) {
            table.entries[index - 1].mark.sent = sent;
            return;
        }
    }
    if (reuse != table.cells.size())
        at = reuse;
    else
        ++table.used;
    table.entries.push_back(Entry{id, Mark{sent}, true});
    table.cells[at] = (quint64(tag) << 32) | quint64(table.entries.size());
    ++table.live;
}

bool SendMarks::remove(const CompactId &id)
{
    if (isEmpty())
        return false;
    Table &table = *d;
    const size_t hash = hashOf(id);
    const std::size_t mask = table.mask;
    const auto tag = quint32(quint64(hash) >> 32);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const quint64 cell = table.cells[at];
        const auto index = quint32(cell);
        if (index == 0)
            return false;
        if (index == Table::removed || quint32(cell >> 32) != tag || table.entries[index - 1].id != id)
            continue;
        Entry &entry = table.entries[index - 1];
        entry = Entry{CompactId(), Mark{}, false};
        table.cells[at] = Table::removed;
        --table.live;
        // Gaps are packed away once they outnumber the ids.
        const qsizetype gaps = qsizetype(table.entries.size()) - table.live;
        if (gaps > table.live && gaps > qsizetype(leastCells))
            table.rebuild(table.live);
        return true;
    }
}

void SendMarks::reserve(qsizetype size)
{
    if (size <= 0)
        return;
    if (!d)
        d = new Table;
    Table &table = *d;
    if (tooFull(size, table.cells.size()))
        table.rebuild(size);
    table.entries.reserve(std::size_t(std::max(size, qsizetype(table.entries.size()))));
}

void SendMarks::Table::rebuild(qsizetype room)
{
    if (live != qsizetype(entries.size())) {
        std::erase_if(entries, [](const Entry &entry) { return !entry.live; });
        entries.reserve(std::size_t(room));
    }
    std::size_t count = leastCells;
    while (tooFull(std::max(room, live), count))
        count *= 2;
    cells.assign(count, 0);
    mask = count - 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const size_t hash = SendMarks::hashOf(entries[i].id);
        std::size_t at = hash & mask;
        while (cells[at] != 0)
            at = (at + 1) & mask;
        cells[at] = (quint64(quint64(hash) >> 32) << 32) | quint64(i + 1);
    }
    used = live;
}

QStringList SendMarks::ids() const
{
    QStringList out;
    out.reserve(size());
    forEach([&out](const CompactId &id, bool) { out.append(id.toString()); });
    return out;
}
