/*
 * Defines the product operations that the use cases depend on, so that they need no knowledge of
 * the data source behind them. Each operation returns a task with an optional, and an empty one
 * means there is no result to show. Arguments are passed by value, which lets an implementation
 * keep them across a suspension.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/products/data/models/add_stock_request_model.h"
#include "features/products/data/models/add_stock_response_model.h"
#include "features/products/data/models/product_request_model.h"
#include "features/products/data/models/remove_stock_request_model.h"
#include "features/products/data/models/remove_stock_response_model.h"
#include "features/products/domain/entities/product_entity.h"
#include "features/products/domain/entities/product_usage_entity.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

class ProductRepository
{
public:
    /* Virtual, so deleting an implementation through this base runs its own destructor. */
    virtual ~ProductRepository() = default;

    virtual QCoro::Task<std::optional<PaginatedResult<ProductEntity>>> getProducts(SearchRequest request,
                                                                                   ViewContext context) = 0;
    virtual QCoro::Task<std::optional<ProductEntity>> createProduct(ProductRequestModel request,
                                                                    ViewContext context) = 0;
    /* The reply is text inside an optional: an empty text still counts as a reply, and only an
       empty optional means failure to the controller. */
    virtual QCoro::Task<std::optional<QString>> deleteProduct(QString id, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<AddStockResponseModel>> addStock(AddStockRequestModel request,
                                                                       ViewContext context) = 0;
    virtual QCoro::Task<std::optional<RemoveStockResponseModel>> removeStock(RemoveStockRequestModel request,
                                                                             ViewContext context) = 0;
    virtual QCoro::Task<std::optional<PaginatedResult<ProductUsageEntity>>>
    getWorkOrderProductUsage(QString workOrderId, SearchRequest request, ViewContext context) = 0;
};
