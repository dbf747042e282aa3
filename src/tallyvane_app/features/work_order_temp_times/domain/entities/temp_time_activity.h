#pragma once

#include <QString>

#include <optional>

// The activity (classification) a processing time was spent on, as each of its
// records repeats it; an edit may pick another.
struct TempTimeActivity
{
    QString classificationId;
    QString classificationCode;
    std::optional<QString> classificationDescription;

    friend bool operator==(const TempTimeActivity &, const TempTimeActivity &) = default;
};
