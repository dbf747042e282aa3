#pragma once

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
};
