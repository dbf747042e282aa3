/*
 * Declares the product data source that works through a shared ApiClient. Each operation takes its
 * arguments by value and returns a coroutine task whose optional result must be checked before
 * use. Additions and removals have their own reply types, while a private helper works with the
 * reply they have in common.
 */
#pragma once

#include "features/products/data/data_sources/product_remote_data_source.h"

#include <memory>

class ApiClient;

class ProductRemoteDataSourceImpl : public ProductRemoteDataSource
{
public:
    explicit ProductRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);

    QCoro::Task<std::optional<PaginatedResult<ProductModel>>> getProducts(SearchRequest request,
                                                                          ViewContext context) override;
    QCoro::Task<std::optional<ProductModel>> createProduct(ProductRequestModel request,
                                                           ViewContext context) override;
    QCoro::Task<std::optional<QString>> deleteProduct(QString id, ViewContext context) override;
    QCoro::Task<std::optional<AddStockResponseModel>> addStock(AddStockRequestModel request,
                                                               ViewContext context) override;
    QCoro::Task<std::optional<RemoveStockResponseModel>> removeStock(RemoveStockRequestModel request,
                                                                     ViewContext context) override;
    QCoro::Task<std::optional<PaginatedResult<ProductUsageModel>>>
    getWorkOrderProductUsage(QString workOrderId, SearchRequest request, ViewContext context) override;

private:
    /* Path, body and failure text are taken by value, so the coroutine holds its own copies while
       it is suspended. */
    QCoro::Task<std::optional<StockChangeResponseModel>> changeStock(QString path, Json body, ViewContext context,
                                                                     QString failure);

    /* Shared ownership; the forward declaration above is enough for this member. */
    std::shared_ptr<ApiClient> m_apiClient;
};
