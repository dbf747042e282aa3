#pragma once

#include "core/utils/list_sharing.h"

#include <QString>

#include <optional>

// Who recorded a processing time, as each of their records repeats it.
struct TempTimePerson
{
    QString userId;
    std::optional<QString> userName;
    std::optional<QString> userNumber;

    friend bool operator==(const TempTimePerson &, const TempTimePerson &) = default;
    friend size_t qHash(const TempTimePerson &group, size_t seed = 0)
    {
        return ListSharingHash::of(seed, group.userId, group.userNumber);
    }
};
