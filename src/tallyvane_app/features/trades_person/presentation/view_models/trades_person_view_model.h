#pragma once

#include <QString>

#include <optional>

struct TradesPersonEntity;

// A trades person as a row, and as an item of the processing filter rows.
struct TradesPersonViewModel
{
    QString id;
    QString firstName;
    QString lastName;
    QString number;
    QString userId;
    QString classificationId;
    QString workCentreId;
    std::optional<QString> workCentreDescription;
    std::optional<QString> classificationDescription;

    static TradesPersonViewModel fromEntity(const TradesPersonEntity &entity);
    friend bool operator==(const TradesPersonViewModel &, const TradesPersonViewModel &) = default;
};
