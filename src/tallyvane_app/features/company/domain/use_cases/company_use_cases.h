#pragma once

#include "core/records/record_use_cases.h"
#include "features/company/domain/repositories/company_repository.h"
#include "features/company/domain/use_cases/get_company_use_case.h"

using GetCompaniesUseCase = GetRecordsUseCase<CompanyRecord, RecordList::active>;
using GetArchivedCompaniesUseCase = GetRecordsUseCase<CompanyRecord, RecordList::archived>;
using CreateCompanyUseCase = CreateRecordUseCase<CompanyRecord>;
using UpdateCompanyUseCase = UpdateRecordUseCase<CompanyRecord>;
using DeleteCompanyUseCase = RecordTextActionUseCase<CompanyRecord, RecordTextAction::remove>;
using ArchiveCompanyUseCase = RecordTextActionUseCase<CompanyRecord, RecordTextAction::archive>;
using UnarchiveCompanyUseCase = UnarchiveRecordUseCase<CompanyRecord>;
