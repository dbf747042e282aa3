/*
 * Registers the work-centre module with the service locator layer by layer: data source,
 * repository, use cases, then the controller that the screen fetches. Each registration after the
 * first names the types it depends on.
 */
#include "features/work_centre/work_centre_injection.h"

#include "core/records/record_injection.h"
#include "features/work_centre/data/data_sources/work_centre_remote_data_source_impl.h"
#include "features/work_centre/data/repositories/work_centre_repository_impl.h"
#include "features/work_centre/presentation/controllers/work_centre_controller.h"

void iniWorkCentreModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    // Registered under its interface, the type the repository's registration names.
    registerDataSource<WorkCentreRemoteDatasource, WorkCentreRemoteDatasourceImpl>(sl);
    registerRepository<WorkCentreRepository, WorkCentreRepositoryImpl, WorkCentreRemoteDatasource>(sl);
    registerUseCase<GetWorkCentresUseCase, WorkCentreRepository>(sl);
    registerUseCase<GetArchivedWorkCentresUseCase, WorkCentreRepository>(sl);
    registerUseCase<CreateWorkCentreUseCase, WorkCentreRepository>(sl);
    registerUseCase<UpdateWorkCentreUseCase, WorkCentreRepository>(sl);
    registerUseCase<DeleteWorkCentreUseCase, WorkCentreRepository>(sl);
    registerUseCase<ArchiveWorkCentreUseCase, WorkCentreRepository>(sl);
    registerUseCase<UnarchiveWorkCentreUseCase, WorkCentreRepository>(sl);
    registerUseCase<SetDefaultWorkCentreUseCase, WorkCentreRepository>(sl);
    // The types after the controller follow the order of its constructor's parameters; a new use
    // case has to be added in both places.
    registerLazy<WorkCentreController, GetWorkCentresUseCase, GetArchivedWorkCentresUseCase,
                 DeleteWorkCentreUseCase, ArchiveWorkCentreUseCase, SetDefaultWorkCentreUseCase,
                 UnarchiveWorkCentreUseCase, UpdateWorkCentreUseCase, CreateWorkCentreUseCase>(sl);
}
