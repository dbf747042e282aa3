#pragma once

#include <QString>

#include <functional>
#include <vector>

// Lower-cased search texts of a local list, kept beside its items so that a
// search over many items lowers each item's text once, not on every keystroke.
class TListSearchIndex
{
public:
    bool isBuilt() const { return m_built; }
    void clear();
    // Builds the texts of `count` items from `textAt(i)`, when not built yet.
    void ensureBuilt(qsizetype count, const std::function<QString(qsizetype)> &textAt);

    void insertAt(qsizetype index, const QString &text);
    void replaceAt(qsizetype index, const QString &text);
    void removeAt(qsizetype index);

    // Positions of the texts that contain `query` (any case), in order.
    std::vector<qsizetype> filter(const QString &query) const;
    const std::vector<QString> &texts() const { return m_texts; }

private:
    std::vector<QString> m_texts;
    bool m_built = false;
};
