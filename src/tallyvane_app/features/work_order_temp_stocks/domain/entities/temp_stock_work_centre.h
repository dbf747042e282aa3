#pragma once

#include "core/utils/interned_text.h"

#include <QString>

#include <array>

// The work centre of a processing stock, as each of its records repeats it. The keys
// mix "Centre" and "Center"; each field is named after its key.
struct TempStockWorkCentre
{
    InternedText workCentreId;
    InternedText workCentreCode;
    NullableInternedText workCenterName;
    NullableInternedText workCenterDescription;

    std::array<quint32, 4> poolKey() const
    {
        return {workCentreId.number(), workCentreCode.number(), workCenterName.number(),
                workCenterDescription.number()};
    }
    friend bool operator==(const TempStockWorkCentre &, const TempStockWorkCentre &) = default;
};
