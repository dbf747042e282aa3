#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

struct ClassificationEntity;

// An activity type as a row and as a select's item. Equal by id alone, so a value
// built from a processing time matches the item the select loaded.
struct ClassificationViewModel
{
    QString id;
    QString code;
    std::optional<QString> description;

    static ClassificationViewModel fromEntity(const ClassificationEntity &entity);

    friend bool operator==(const ClassificationViewModel &a, const ClassificationViewModel &b)
    {
        return a.id == b.id;
    }
    // Every field: a list keeps a row's control only while it shows the same.
    bool sameContent(const ClassificationViewModel &other) const
    {
        return id == other.id && code == other.code && description == other.description;
    }
};

inline size_t qHash(const ClassificationViewModel &row, size_t seed = 0) noexcept
{
    return qHash(row.id, seed);
}
