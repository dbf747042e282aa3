/*
 * Passes product operations to the remote data source and turns its product and usage models into
 * domain entities. Reads and creation await the reply, pass an empty result on as empty and
 * convert the rest. Deletion and stock changes need no conversion, so their task is returned
 * untouched.
 */
#include "features/products/data/repositories/product_repository_impl.h"

#include "features/products/data/data_sources/product_remote_data_source.h"

ProductRepositoryImpl::ProductRepositoryImpl(std::shared_ptr<ProductRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<std::optional<PaginatedResult<ProductEntity>>>
ProductRepositoryImpl::getProducts(SearchRequest request, ViewContext context)
{
    // Both arguments are moved away here and must not be used further down.
    auto task = m_remote->getProducts(std::move(request), std::move(context));
    const auto page = co_await std::move(task);
    if (!page)
        co_return std::nullopt;
    // The lambda runs on the page's models, so callers receive entities and do not see the wire
    // type.
    co_return page->map<ProductEntity>([](const ProductModel &model) { return model.toEntity(); });
}

QCoro::Task<std::optional<ProductEntity>> ProductRepositoryImpl::createProduct(ProductRequestModel request,
                                                                               ViewContext context)
{
    auto task = m_remote->createProduct(std::move(request), std::move(context));
    const auto model = co_await std::move(task);
    if (!model)
        co_return std::nullopt;
    co_return model->toEntity();
}

QCoro::Task<std::optional<QString>> ProductRepositoryImpl::deleteProduct(QString id, ViewContext context)
{
    // Without co_await this is a plain function rather than a coroutine: the caller awaits the
    // data source's own task.
    return m_remote->deleteProduct(std::move(id), std::move(context));
}

QCoro::Task<std::optional<AddStockResponseModel>> ProductRepositoryImpl::addStock(AddStockRequestModel request,
                                                                                  ViewContext context)
{
    return m_remote->addStock(std::move(request), std::move(context));
}

QCoro::Task<std::optional<RemoveStockResponseModel>>
ProductRepositoryImpl::removeStock(RemoveStockRequestModel request, ViewContext context)
{
    return m_remote->removeStock(std::move(request), std::move(context));
}

QCoro::Task<std::optional<PaginatedResult<ProductUsageEntity>>>
ProductRepositoryImpl::getWorkOrderProductUsage(QString workOrderId, SearchRequest request, ViewContext context)
{
    auto task = m_remote->getWorkOrderProductUsage(std::move(workOrderId), std::move(request), std::move(context));
    const auto page = co_await std::move(task);
    if (!page)
        co_return std::nullopt;
    // The page is const, so fromModel copies each usage record instead of moving its texts.
    co_return page->map<ProductUsageEntity>(
        [](const ProductUsageModel &m) { return ProductUsageEntity::fromModel(m); });
}
