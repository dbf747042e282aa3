#pragma once

#include <QString>

#include <optional>

// Who recorded a processing time, as each of their records repeats it.
struct TempTimePerson
{
    QString userId;
    std::optional<QString> userName;
    std::optional<QString> userNumber;

    friend bool operator==(const TempTimePerson &, const TempTimePerson &) = default;
};
