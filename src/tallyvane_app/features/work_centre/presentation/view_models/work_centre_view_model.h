#pragma once

#include <QString>

#include <optional>

struct WorkCentreEntity;

// A work centre as a row, and as an item of the filter rows and the trades-person form.
struct WorkCentreViewModel
{
    QString id;
    QString name;
    QString code;
    std::optional<QString> description;
    bool isDefault = false;

    static WorkCentreViewModel fromEntity(const WorkCentreEntity &entity);
    friend bool operator==(const WorkCentreViewModel &, const WorkCentreViewModel &) = default;
};
