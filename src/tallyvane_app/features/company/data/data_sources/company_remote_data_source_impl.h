#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/company/data/data_sources/company_remote_data_source.h"

// The companies under "/api/Companies", archived and restored under capitalised paths.
class CompanyRemoteDatasourceImpl : public RecordRemoteDataSourceImpl<CompanyRecord, CompanyRemoteDatasource>
{
public:
    explicit CompanyRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient);

    // An empty id asks "/api/Companies/" itself: the own-company page shows what that gives.
    QCoro::Task<std::optional<CompanyModel>> getCompany(QString id, ViewContext context) override;
};
