#pragma once

#include "core/utils/list_sharing.h"

#include <QString>

#include <optional>

// The activity (classification) a processing time was spent on, as each of its
// records repeats it; an edit may pick another.
struct TempTimeActivity
{
    QString classificationId;
    QString classificationCode;
    std::optional<QString> classificationDescription;

    friend bool operator==(const TempTimeActivity &, const TempTimeActivity &) = default;
    friend size_t qHash(const TempTimeActivity &group, size_t seed = 0)
    {
        return ListSharingHash::of(seed, group.classificationId, group.classificationCode);
    }
};
