/*
 * Registers the reader feature with the service locator, from the data source through the
 * repository and use cases to the controller.
 */
#include "features/reader/reader_injection.h"

#include "core/records/record_injection.h"
#include "features/reader/data/data_sources/reader_remote_data_source_impl.h"
#include "features/reader/data/repositories/reader_repository_impl.h"
#include "features/reader/presentation/controllers/reader_controller.h"

void iniReaderModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    registerDataSource<ReaderRemoteDataSource, ReaderRemoteDataSourceImpl>(sl);
    // Registered under its interface, so the use cases below name ReaderRepository and not the
    // implementation.
    registerRepository<ReaderRepository, ReaderRepositoryImpl, ReaderRemoteDataSource>(sl);
    registerUseCase<CreateReaderUseCase, ReaderRepository>(sl);
    registerUseCase<DeleteReaderUseCase, ReaderRepository>(sl);
    registerUseCase<GetReadersUseCase, ReaderRepository>(sl);
    registerUseCase<UnarchiveReaderUseCase, ReaderRepository>(sl);
    registerUseCase<GetArchivedReadersUseCase, ReaderRepository>(sl);
    registerUseCase<ArchiveReaderUseCase, ReaderRepository>(sl);
    registerUseCase<UpdateReaderUseCase, ReaderRepository>(sl);
    // The use cases are listed here in a different order from the registrations above, so neither
    // list can be copied from the other.
    registerLazy<ReaderController, GetReadersUseCase, CreateReaderUseCase, UpdateReaderUseCase,
                 GetArchivedReadersUseCase, DeleteReaderUseCase, ArchiveReaderUseCase, UnarchiveReaderUseCase>(sl);
}
