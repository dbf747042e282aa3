/*
 * Holds the company data that screens and forms pass around by value.
 */
#pragma once

#include <QString>

#include <optional>

struct CompanyEntity;

struct CompanyViewModel
{
    QString companyId;
    QString name;
    QString code;
    /* When unset, the company page leaves out the description row. */
    std::optional<QString> description;

    static CompanyViewModel fromEntity(const CompanyEntity &entity);
};
