#pragma once

#include "core/utils/list_sharing.h"

#include <QString>

#include <optional>

// The work centre of a processing stock, as each of its records repeats it. The keys
// mix "Centre" and "Center"; each field is named after its key.
struct TempStockWorkCentre
{
    QString workCentreId;
    QString workCentreCode;
    std::optional<QString> workCenterName;
    std::optional<QString> workCenterDescription;

    friend bool operator==(const TempStockWorkCentre &, const TempStockWorkCentre &) = default;
    friend size_t qHash(const TempStockWorkCentre &group, size_t seed = 0)
    {
        return ListSharingHash::of(seed, group.workCentreId, group.workCentreCode);
    }
};
