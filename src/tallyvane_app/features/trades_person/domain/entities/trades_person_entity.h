#pragma once

#include <QString>

#include <optional>

struct TradesPersonModel;

struct TradesPersonEntity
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

    static TradesPersonEntity fromModel(const TradesPersonModel &model);
};
