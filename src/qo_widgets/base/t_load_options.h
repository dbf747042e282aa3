#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The page request a list controller hands to its loader.
struct TLoadOptions
{
    int page = 1;
    int itemsPerPage = 0;
    std::optional<QString> search; // absent when the search text is empty
    QVariant cursor;
    QVariant advancedSearch;

    QString toString() const;
    friend bool operator==(const TLoadOptions &, const TLoadOptions &) = default;
};

size_t qHash(const TLoadOptions &options, size_t seed = 0) noexcept;
