/*
 * Points the generic record data source at the trades-person endpoints by filling in a RecordApi:
 * the base path, the two name forms and the logger. No request logic is added here.
 */
#include "features/trades_person/data/data_sources/trade_person_remote_data_source_impl.h"

TradePersonRemoteDataSourceImpl::TradePersonRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/TradesPersons"),
                                                                 .plural = QStringLiteral("TradesPersons"),
                                                                 .singular = QStringLiteral("TradePerson"),
                                                                 .log = RecordLog::logger})
{
}
