#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// One reader device on the wire.
struct ReaderModel
{
    std::optional<QString> readerId;
    std::optional<QString> name;
    QString number;
    std::optional<QString> macAddress;
    QString companyId;

    // Throws JsonError when number or companyId is missing, null or not text, or an
    // optional value is not text.
    static ReaderModel fromJson(const Json &json);
    Json toJson() const;
};
