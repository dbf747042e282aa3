#pragma once

#include "core/utils/interned_text.h"

#include <QtGlobal>

#include <array>

// The activity (classification) a processing time was spent on, as each of its
// records repeats it; an edit may pick another.
struct TempTimeActivity
{
    InternedText classificationId;
    InternedText classificationCode;
    NullableInternedText classificationDescription;

    std::array<quint32, 3> poolKey() const
    {
        return {classificationId.number(), classificationCode.number(), classificationDescription.number()};
    }
    friend bool operator==(const TempTimeActivity &, const TempTimeActivity &) = default;
};
