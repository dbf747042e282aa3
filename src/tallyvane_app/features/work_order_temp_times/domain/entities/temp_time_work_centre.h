#pragma once

#include "core/utils/interned_text.h"

#include <QtGlobal>

#include <array>

// The work centre of a processing time, as each of its records repeats it. The keys
// mix "Centre" and "Center"; each field is named after its key.
struct TempTimeWorkCentre
{
    InternedText workCenterId;
    InternedText workCentreCode;
    InternedText workCenterName;
    NullableInternedText workCenterDescription;

    std::array<quint32, 4> poolKey() const
    {
        return {workCenterId.number(), workCentreCode.number(), workCenterName.number(),
                workCenterDescription.number()};
    }
    friend bool operator==(const TempTimeWorkCentre &, const TempTimeWorkCentre &) = default;
};
