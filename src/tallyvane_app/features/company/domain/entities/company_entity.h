/*
 * Carries a company between the wire model and the view model.
 */
#pragma once

#include <QString>

#include <optional>

struct CompanyModel;

struct CompanyEntity
{
    QString companyId;
    QString name;
    QString code;
    std::optional<QString> description;

    static CompanyEntity fromModel(const CompanyModel &model);
};
