#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The body of a work-centre update; its keys come in another order than creation's.
struct UpdateWorkCentreModel
{
    QString name;
    QString code;
    std::optional<QString> description;

    Json toJson() const;
};
