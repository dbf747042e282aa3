#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The body of an activity-type creation: both keys always, no description as null.
struct CreateClassificationModel
{
    QString code;
    std::optional<QString> description;

    Json toJson() const;
};
