#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// The body of a reader creation: "name" only when there is one, "macAddress" always.
struct CreateReaderModel
{
    std::optional<QString> name;
    QString number;
    std::optional<QString> macAddress;

    Json toJson() const;
};
