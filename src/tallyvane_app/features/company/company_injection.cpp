/*
 * Registers the company feature from the data source up to the controller. Seven use cases are the
 * shared record ones and the eighth fetches a single company by id, which is why the data source
 * and repository have interfaces of their own.
 */
#include "features/company/company_injection.h"

#include "core/records/record_injection.h"
#include "features/company/data/data_sources/company_remote_data_source_impl.h"
#include "features/company/data/repositories/company_repository_impl.h"
#include "features/company/presentation/controllers/company_controller.h"

void initCompanyModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    registerDataSource<CompanyRemoteDatasource, CompanyRemoteDatasourceImpl>(sl);
    registerRepository<CompanyRepository, CompanyRepositoryImpl, CompanyRemoteDatasource>(sl);
    registerUseCase<GetCompaniesUseCase, CompanyRepository>(sl);
    registerUseCase<CreateCompanyUseCase, CompanyRepository>(sl);
    registerUseCase<DeleteCompanyUseCase, CompanyRepository>(sl);
    registerUseCase<UpdateCompanyUseCase, CompanyRepository>(sl);
    registerUseCase<UnarchiveCompanyUseCase, CompanyRepository>(sl);
    registerUseCase<GetArchivedCompaniesUseCase, CompanyRepository>(sl);
    registerUseCase<ArchiveCompanyUseCase, CompanyRepository>(sl);
    registerUseCase<GetCompanyUseCase, CompanyRepository>(sl);
    // The use cases follow the controller's constructor parameters, with the single-company one
    // last. As a factory, this yields a new controller at each lookup.
    registerFactory<CompanyController, GetCompaniesUseCase, GetArchivedCompaniesUseCase, DeleteCompanyUseCase,
                    ArchiveCompanyUseCase, UnarchiveCompanyUseCase, UpdateCompanyUseCase, CreateCompanyUseCase,
                    GetCompanyUseCase>(sl);
}
