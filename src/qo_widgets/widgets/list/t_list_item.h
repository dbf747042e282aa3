#pragma once

#include <QString>

#include <memory>
#include <optional>

// One shown row of a list. The item is shared with the controller's store, so
// building a page copies no item; a row whose data pointer and flags are unchanged
// is the same row, and its control need not be rebuilt.
template<typename T, typename K>
class TListItem
{
public:
    TListItem(K key, std::shared_ptr<const T> data, bool isSelected = false, bool isExpanded = false)
        : m_key(std::move(key)), m_data(std::move(data)), m_isSelected(isSelected), m_isExpanded(isExpanded)
    {
    }

    const K &key() const { return m_key; }
    const T &data() const { return *m_data; }
    const std::shared_ptr<const T> &sharedData() const { return m_data; }
    bool isSelected() const { return m_isSelected; }
    bool isExpanded() const { return m_isExpanded; }
    int level() const { return 0; }

    TListItem copyWith(std::optional<std::shared_ptr<const T>> data = std::nullopt,
                       std::optional<bool> isSelected = std::nullopt,
                       std::optional<bool> isExpanded = std::nullopt) const
    {
        return TListItem(m_key, data ? *data : m_data, isSelected.value_or(m_isSelected),
                         isExpanded.value_or(m_isExpanded));
    }

    // Same data object and same flags: nothing a row control shows has changed.
    bool isSameRow(const TListItem &other) const
    {
        return m_data == other.m_data && m_isSelected == other.m_isSelected && m_isExpanded == other.m_isExpanded;
    }

    // Rows compare by their data.
    friend bool operator==(const TListItem &a, const TListItem &b) requires requires(const T &x) { x == x; }
    {
        return a.m_data == b.m_data || *a.m_data == *b.m_data;
    }

    QString toString() const
    {
        return QStringLiteral("TListItem(isSelected: %1, isExpanded: %2, level: 0)")
            .arg(m_isSelected ? QStringLiteral("true") : QStringLiteral("false"),
                 m_isExpanded ? QStringLiteral("true") : QStringLiteral("false"));
    }

private:
    K m_key;
    std::shared_ptr<const T> m_data;
    bool m_isSelected = false;
    bool m_isExpanded = false;
};
