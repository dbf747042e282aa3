/*
 * Answers the processing-stock repository calls from the remote data source and turns the wire
 * models it gets back into domain entities. The two list calls await a page, convert its records
 * and let exceptions reach the caller. update catches what is thrown and answers with nothing
 * instead, while bulkUpdate hands back the data source's own task.
 */
#include "features/work_order_temp_stocks/data/repositories/work_order_temp_stock_repository_impl.h"

#include "features/work_order_temp_stocks/data/data_sources/work_order_temp_stock_remote_data_source.h"
#include "features/work_order_temp_stocks/work_order_temp_stocks_logging.h"

namespace {

// The records are moved into the entities: a page is not read again.
PaginatedResult<WorkOrderTempStockEntity> toEntities(PaginatedResult<WorkOrderTempStockModel> page)
{
    // The lambda's parameter is an lvalue once it has a name, so without std::move here the
    // copying fromModel would be chosen.
    return std::move(page).map<WorkOrderTempStockEntity>(
        [](WorkOrderTempStockModel &&model) { return WorkOrderTempStockEntity::fromModel(std::move(model)); });
}

} // namespace

WorkOrderTempStockRepositoryImpl::WorkOrderTempStockRepositoryImpl(
    std::shared_ptr<WorkOrderTempStockRemoteDataSource> remoteDataSource)
    : m_remoteDataSource(std::move(remoteDataSource))
{
}

QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
WorkOrderTempStockRepositoryImpl::getWorkOrderTempStocks(WorkOrderTempStockSearchRequest request,
                                                         ViewContext context)
{
    co_return toEntities(
        co_await m_remoteDataSource->getWorkOrderTempStocks(std::move(request), std::move(context)));
}

QCoro::Task<PaginatedResult<WorkOrderTempStockEntity>>
WorkOrderTempStockRepositoryImpl::getConvertedTempStocks(WorkOrderTempStockSearchRequest request,
                                                         ViewContext context)
{
    co_return toEntities(
        co_await m_remoteDataSource->getConvertedTempStocks(std::move(request), std::move(context)));
}

QCoro::Task<std::optional<WorkOrderTempStockEntity>>
WorkOrderTempStockRepositoryImpl::update(QString id, UpdateWorkOrderTempStockRequestModel request,
                                         ViewContext context)
{
    try {
        // Awaited inside the try, so a failure that arrives after the wait is caught below as
        // well.
        const WorkOrderTempStockModel model = co_await m_remoteDataSource->update(
            std::move(id), std::move(request), std::move(context));
        co_return WorkOrderTempStockEntity::fromModel(model);
    } catch (const std::exception &error) {
        qCWarning(lcWorkOrderTempStocks).noquote() << "update failed:" << error.what();
    } catch (...) {
        qCWarning(lcWorkOrderTempStocks) << "update failed";
    }
    // Both handlers fall through to here; the caller sees an empty optional and the reason stays
    // in the log.
    co_return std::nullopt;
}

QCoro::Task<bool> WorkOrderTempStockRepositoryImpl::bulkUpdate(QStringList tempStockIds, ViewContext context)
{
    // No coroutine of its own: exceptions from the data source are not caught here, unlike in
    // update.
    return m_remoteDataSource->bulkUpdate(std::move(tempStockIds), std::move(context));
}
