/*
 * Registers the reader readings' services in layers: the data source is built from the ApiClient,
 * the repository from the data source, each use case from the repository, and the controller from
 * the six use cases. Each registration hands over a lambda that fetches its dependencies when it
 * runs, not here. ApiClient itself is expected to be registered elsewhere.
 */
#include "features/reader_reading/reader_reading_injection.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"
#include "features/reader_reading/data/data_sources/reader_reading_remote_data_source_impl.h"
#include "features/reader_reading/data/repositories/reader_reading_repository_impl.h"
#include "features/reader_reading/domain/use_cases/reader_reading_use_cases.h"
#include "features/reader_reading/presentation/controllers/reader_reading_controller.h"

namespace {
// Kept in the unnamed namespace because reports_injection.cpp has a template of the same name and
// signature that builds from another repository.
template<class UseCase>
void registerUseCase(ServiceLocator &sl)
{
    sl.registerLazySingleton<UseCase>(
        [](ServiceLocator &s) { return std::make_shared<UseCase>(s.get<ReaderReadingRepository>()); });
}
} // namespace

void iniReaderReadingModuleInjection(ServiceLocator &sl)
{
    sl.registerLazySingleton<ReaderReadingRemoteDataSource>(
        [](ServiceLocator &s) { return std::make_shared<ReaderReadingRemoteDataSourceImpl>(s.get<ApiClient>()); });
    sl.registerLazySingleton<ReaderReadingRepository>([](ServiceLocator &s) {
        return std::make_shared<ReaderReadingRepositoryImpl>(s.get<ReaderReadingRemoteDataSource>());
    });
    registerUseCase<CreateReaderReadingUseCase>(sl);
    registerUseCase<DeleteReaderReadingUseCase>(sl);
    registerUseCase<GetReaderReadingsUseCase>(sl);
    registerUseCase<UnarchiveReaderReadingUseCase>(sl);
    registerUseCase<GetArchivedReaderReadingsUseCase>(sl);
    registerUseCase<ArchiveReaderReadingUseCase>(sl);
    // A lazy singleton, so lookups share one controller, unlike the reports' controller, which
    // comes from a factory.
    sl.registerLazySingleton<ReaderReadingController>([](ServiceLocator &s) {
        // Looked up one by one, in the constructor's order.
        auto d0 = s.get<GetReaderReadingsUseCase>();
        auto d1 = s.get<GetArchivedReaderReadingsUseCase>();
        auto d2 = s.get<DeleteReaderReadingUseCase>();
        auto d3 = s.get<ArchiveReaderReadingUseCase>();
        auto d4 = s.get<UnarchiveReaderReadingUseCase>();
        auto d5 = s.get<CreateReaderReadingUseCase>();
        return std::make_shared<ReaderReadingController>(d0, d1, d2, d3, d4, d5);
    });
}
