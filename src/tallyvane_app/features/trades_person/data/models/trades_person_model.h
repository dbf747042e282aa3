#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

// One trades person on the wire. Every value but the two descriptions reads as its
// text form, the empty text when missing or null.
struct TradesPersonModel
{
    QString tradesPersonId;
    QString firstName;
    QString lastName;
    QString number;
    QString companyId;
    QString userId;
    QString classificationId;
    QString workCentreId;
    std::optional<QString> workCentreDescription;
    std::optional<QString> classificationDescription;

    // Throws JsonError when a description is neither text nor null.
    static TradesPersonModel fromJson(const Json &json);
    Json toJson() const;
};
