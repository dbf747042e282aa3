/*
 * Declares the repository that stands between the use cases and the remote data source. Product
 * and usage reads and creation return entities, while stock changes and deletion keep the data
 * source's result types. It holds no state besides the data source, so calls share nothing else
 * through it.
 */
#pragma once

#include "features/products/domain/repositories/product_repository.h"

#include <memory>

class ProductRemoteDataSource;

class ProductRepositoryImpl : public ProductRepository
{
public:
    explicit ProductRepositoryImpl(std::shared_ptr<ProductRemoteDataSource> remote);

    QCoro::Task<std::optional<PaginatedResult<ProductEntity>>> getProducts(SearchRequest request,
                                                                           ViewContext context) override;
    QCoro::Task<std::optional<ProductEntity>> createProduct(ProductRequestModel request,
                                                            ViewContext context) override;
    QCoro::Task<std::optional<QString>> deleteProduct(QString id, ViewContext context) override;
    QCoro::Task<std::optional<AddStockResponseModel>> addStock(AddStockRequestModel request,
                                                               ViewContext context) override;
    QCoro::Task<std::optional<RemoveStockResponseModel>> removeStock(RemoveStockRequestModel request,
                                                                     ViewContext context) override;
    QCoro::Task<std::optional<PaginatedResult<ProductUsageEntity>>>
    getWorkOrderProductUsage(QString workOrderId, SearchRequest request, ViewContext context) override;

private:
    /* Shared ownership keeps the data source alive as long as this repository; the methods use it
       without a null check, so it must be set. */
    std::shared_ptr<ProductRemoteDataSource> m_remote;
};
