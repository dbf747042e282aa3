/*
 * Keeps arrival order on top of an unordered hash: a new id is stamped with a rising number, and
 * listing the ids sorts by that stamp.
 */
#include "features/processing/presentation/controllers/send_marks.h"

#include <algorithm>
#include <utility>
#include <vector>

void SendMarks::upsert(const Id &id, bool sent)
{
    const auto it = m_marks.find(id);
    // Queue A, B, then A again: A keeps stamp 0 and stays ahead of B.
    if (it != m_marks.end())
        it->mark.sent = sent;
    else
        m_marks.insert(id, Entry{Mark{sent}, m_next++});
}

QStringList SendMarks::ids() const
{
    // Points at the hash's own keys to avoid copies; valid because the hash does not change during
    // this call.
    std::vector<std::pair<quint64, const Id *>> ordered;
    ordered.reserve(std::size_t(m_marks.size()));
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        ordered.emplace_back(it->order, &it.key());
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList out;
    out.reserve(m_marks.size());
    for (const auto &[order, id] : ordered)
        out.append(id->toString());
    return out;
}
