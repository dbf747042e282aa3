/*
 * Registers the activity-type feature layer by layer: data source, repository, use cases, then the
 * controller that takes all seven use cases. Each registration names the type it is looked up by
 * and the types it is built from, so the chain can be read from the template arguments.
 */
#include "features/classification/classification_injection.h"

#include "core/records/record_injection.h"
#include "features/classification/data/data_sources/classification_remote_data_source_impl.h"
#include "features/classification/data/repositories/classification_repository_impl.h"
#include "features/classification/presentation/controllers/classification_controller.h"

void iniClassificationModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    registerDataSource<ClassificationRemoteDataSource, ClassificationRemoteDatasourceImpl>(sl);
    // The repository is registered under its interface type, which is the type the use cases below
    // name as their dependency.
    registerRepository<ClassificationRepository, ClassificationRepoImpl, ClassificationRemoteDataSource>(sl);
    registerUseCase<CreateClassificationUseCase, ClassificationRepository>(sl);
    registerUseCase<DeleteClassificationUseCase, ClassificationRepository>(sl);
    registerUseCase<GetClassificationsUseCase, ClassificationRepository>(sl);
    registerUseCase<UpdateClassificationUseCase, ClassificationRepository>(sl);
    registerUseCase<UnarchiveClassificationUseCase, ClassificationRepository>(sl);
    registerUseCase<GetArchivedClassificationsUseCase, ClassificationRepository>(sl);
    registerUseCase<ArchiveClassificationUseCase, ClassificationRepository>(sl);
    // The use cases stand in the order of the controller's constructor parameters, which differs
    // from the order of registration above.
    registerLazy<ClassificationController, GetClassificationsUseCase, GetArchivedClassificationsUseCase,
                 DeleteClassificationUseCase, ArchiveClassificationUseCase, UnarchiveClassificationUseCase,
                 UpdateClassificationUseCase, CreateClassificationUseCase>(sl);
}
