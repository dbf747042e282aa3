#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// One company on the wire.
struct CompanyModel
{
    QString companyId;
    QString name;
    QString code;
    std::optional<QString> description;

    // Throws JsonError when id, name or code is missing, null or not text, or the
    // description is not text.
    static CompanyModel fromJson(const Json &json);
    Json toJson() const;
};
