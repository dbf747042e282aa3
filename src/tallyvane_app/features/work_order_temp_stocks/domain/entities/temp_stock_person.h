#pragma once

#include "core/utils/list_sharing.h"

#include <QString>

#include <optional>

// Who scanned a processing stock, as each of their records repeats it, with the name
// rows show.
struct TempStockPerson
{
    QString userId;
    std::optional<QString> userName;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> userNumber;
    std::optional<QString> displayName;

    // The person of these fields, the shown name made from them.
    static TempStockPerson of(QString userId, std::optional<QString> userName, std::optional<QString> firstName,
                              std::optional<QString> lastName, std::optional<QString> userNumber);
    // The user name, else the first and last names; only a missing user name falls
    // back, not an empty one.
    static std::optional<QString> displayNameOf(const std::optional<QString> &userName,
                                                const std::optional<QString> &firstName,
                                                const std::optional<QString> &lastName);

    friend bool operator==(const TempStockPerson &, const TempStockPerson &) = default;
    friend size_t qHash(const TempStockPerson &group, size_t seed = 0)
    {
        return ListSharingHash::of(seed, group.userId, group.userNumber);
    }
};
