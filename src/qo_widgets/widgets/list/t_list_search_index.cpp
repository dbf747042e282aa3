/*
 * Keeps one lower-cased text per item, at the item's own position, and searches them by substring.
 * Until ensureBuilt() has run, the edit methods do nothing, because the build reads the items as
 * they are by then; after it, each change to the items must be mirrored here or the positions
 * drift.
 */
#include "qo_widgets/widgets/list/t_list_search_index.h"

void TListSearchIndex::clear()
{
    m_texts.clear();
    m_built = false;
}

void TListSearchIndex::ensureBuilt(qsizetype count, const std::function<QString(qsizetype)> &textAt)
{
    if (m_built)
        return;
    m_texts.clear();
    m_texts.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        m_texts.push_back(textAt(i).toLower());
    m_built = true;
}

void TListSearchIndex::insertAt(qsizetype index, const QString &text)
{
    if (m_built)
        m_texts.insert(m_texts.begin() + index, text.toLower());
}

void TListSearchIndex::replaceAt(qsizetype index, const QString &text)
{
    if (m_built)
        m_texts[size_t(index)] = text.toLower();
}

void TListSearchIndex::removeAt(qsizetype index)
{
    if (m_built)
        m_texts.erase(m_texts.begin() + index);
}

// An empty query matches every text, and an index not yet built gives no hits.
std::vector<qsizetype> TListSearchIndex::filter(const QString &query) const
{
    const QString needle = query.toLower();
    std::vector<qsizetype> hits;
    const qsizetype n = qsizetype(m_texts.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (m_texts[size_t(i)].contains(needle))
            hits.push_back(i);
    }
    return hits;
}
