/*
 * Adds a lookup by id to the repository calls that all records share.
 */
#pragma once

#include "core/records/record_repository.h"
#include "features/company/company_record.h"

class CompanyRepository : public RecordRepository<CompanyRecord>
{
public:
    virtual QCoro::Task<std::optional<CompanyEntity>> getCompany(QString id, ViewContext context) = 0;
};
