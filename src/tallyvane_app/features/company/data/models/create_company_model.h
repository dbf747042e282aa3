#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The body of a company creation: all three keys, no description as null.
struct CreateCompanyModel
{
    QString name;
    QString code;
    std::optional<QString> description;

    Json toJson() const;
};
