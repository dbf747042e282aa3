#pragma once

#include "core/utils/interned_text.h"

#include <QtGlobal>

#include <array>

// Who recorded a processing time, as each of their records repeats it, with the key
// their daily totals are summed under: kept with the person, so no row works it out.
struct TempTimePerson
{
    InternedText userId;
    NullableInternedText userName;
    NullableInternedText userNumber;
    // The user number without surrounding blanks, else the user id so, else the user
    // name as it stands; null when there is none of them (the record's own id stands in).
    NullableInternedText totalsKey;

    std::array<quint32, 3> poolKey() const { return {userId.number(), userName.number(), userNumber.number()}; }
    // Fills totalsKey from the texts.
    void derive();
    friend bool operator==(const TempTimePerson &, const TempTimePerson &) = default;
};
