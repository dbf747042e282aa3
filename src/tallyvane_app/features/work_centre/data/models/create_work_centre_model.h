#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The body of a work-centre creation and of the default switch.
struct CreateWorkCentreModel
{
    QString name;
    std::optional<QString> description;
    QString code;

    Json toJson() const;
};
