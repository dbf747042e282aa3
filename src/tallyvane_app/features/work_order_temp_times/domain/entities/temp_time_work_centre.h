#pragma once

#include "core/utils/list_sharing.h"

#include <QString>

#include <optional>

// The work centre of a processing time, as each of its records repeats it. The keys
// mix "Centre" and "Center"; each field is named after its key.
struct TempTimeWorkCentre
{
    QString workCenterId;
    QString workCentreCode;
    QString workCenterName;
    std::optional<QString> workCenterDescription;

    friend bool operator==(const TempTimeWorkCentre &, const TempTimeWorkCentre &) = default;
    friend size_t qHash(const TempTimeWorkCentre &group, size_t seed = 0)
    {
        return ListSharingHash::of(seed, group.workCenterId, group.workCentreCode);
    }
};
