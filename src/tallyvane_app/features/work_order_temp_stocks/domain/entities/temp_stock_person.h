#pragma once

#include "core/utils/interned_text.h"

#include <QString>

#include <array>

// Who scanned a processing stock, as each of their records repeats it, with the name
// rows show: kept with the person, so a row holds no name of its own.
struct TempStockPerson
{
    InternedText userId;
    NullableInternedText userName;
    NullableInternedText firstName;
    NullableInternedText lastName;
    NullableInternedText userNumber;
    NullableInternedText displayName;

    // The person of these fields, the shown name made from them.
    static TempStockPerson of(InternedText userId, NullableInternedText userName, NullableInternedText firstName,
                              NullableInternedText lastName, NullableInternedText userNumber);
    // The user name, else the first and last names; only a missing user name falls
    // back, not an empty one.
    static NullableInternedText displayNameOf(NullableInternedText userName, NullableInternedText firstName,
                                              NullableInternedText lastName);

    std::array<quint32, 6> poolKey() const
    {
        return {userId.number(),   userName.number(),   firstName.number(),
                lastName.number(), userNumber.number(), displayName.number()};
    }
    friend bool operator==(const TempStockPerson &, const TempStockPerson &) = default;
};
