#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/company/company_record.h"

// The record calls plus one company by id.
class CompanyRemoteDatasource : public RecordRemoteDataSource<CompanyRecord>
{
public:
    virtual QCoro::Task<std::optional<CompanyModel>> getCompany(QString id, ViewContext context) = 0;
};
