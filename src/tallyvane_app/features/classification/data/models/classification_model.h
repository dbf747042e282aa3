#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// One activity type on the wire.
struct ClassificationModel
{
    QString classificationId;
    QString code;
    std::optional<QString> description;

    // Throws JsonError when the id or the code is missing, null or not text, or the
    // description is not text.
    static ClassificationModel fromJson(const Json &json);
    Json toJson() const;
};
