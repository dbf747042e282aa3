#pragma once

#include <QString>

#include <optional>

// The ten values of a trades person as the service gives them, declared once for the wire
// model and the entity. The row keeps nine of them under its own id name.
struct TradesPersonFields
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
};
