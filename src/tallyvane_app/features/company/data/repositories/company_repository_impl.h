/*
 * Extends the shared record repository with the single-company call, using company-specific
 * interfaces as template arguments because the plain record ones lack getCompany.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/company/data/data_sources/company_remote_data_source.h"
#include "features/company/domain/repositories/company_repository.h"

class CompanyRepositoryImpl
    : public RecordRepositoryImpl<CompanyRecord, CompanyRepository, CompanyRemoteDatasource>
{
public:
    using RecordRepositoryImpl::RecordRepositoryImpl;

    QCoro::Task<std::optional<CompanyEntity>> getCompany(QString id, ViewContext context) override;
};
