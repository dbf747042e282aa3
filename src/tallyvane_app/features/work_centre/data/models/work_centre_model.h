#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// One work centre on the wire.
struct WorkCentreModel
{
    QString workCentreId;
    QString name;
    QString code;
    std::optional<QString> description;
    bool isDefault = false;

    // Throws JsonError when a required value is missing, null or of another kind.
    static WorkCentreModel fromJson(const Json &json);
    Json toJson() const;
};
