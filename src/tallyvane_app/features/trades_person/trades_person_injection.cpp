/*
 * Binds the trades-person feature into the service locator, from the remote data source up to the
 * controller. Each registration names the type being bound and then the types it is built from, so
 * the list reads as a chain: data source, repository, seven use cases, controller.
 */
#include "features/trades_person/trades_person_injection.h"

#include "core/accounts/user_accounts.h"
#include "core/records/record_injection.h"
#include "features/trades_person/data/data_sources/trade_person_remote_data_source_impl.h"
#include "features/trades_person/data/repositories/trade_person_repository_impl.h"
#include "features/trades_person/presentation/controllers/trades_person_controller.h"

void iniTradesPersonModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    registerDataSource<TradePersonRemoteDataSource, TradePersonRemoteDataSourceImpl>(sl);
    // The repository is bound by its interface and asks for the data source by its interface, so
    // either implementation can be swapped here alone.
    registerRepository<TradePersonRepository, TradePersonRepositoryImpl, TradePersonRemoteDataSource>(sl);
    registerUseCase<GetTradePersonsUseCase, TradePersonRepository>(sl);
    registerUseCase<CreateTradePersonUseCase, TradePersonRepository>(sl);
    registerUseCase<DeleteTradePersonUseCase, TradePersonRepository>(sl);
    registerUseCase<UpdateTradesPersonUseCase, TradePersonRepository>(sl);
    registerUseCase<UnarchiveTradesPersonUseCase, TradePersonRepository>(sl);
    registerUseCase<GetArchivedTradePersonsUseCase, TradePersonRepository>(sl);
    registerUseCase<ArchiveTradePersonUseCase, TradePersonRepository>(sl);
    // The controller takes all seven use cases plus UserAccounts, which is not bound in this
    // function.
    registerLazy<TradesPersonController, GetTradePersonsUseCase, GetArchivedTradePersonsUseCase,
                 DeleteTradePersonUseCase, ArchiveTradePersonUseCase, UnarchiveTradesPersonUseCase,
                 UpdateTradesPersonUseCase, CreateTradePersonUseCase, UserAccounts>(sl);
}
