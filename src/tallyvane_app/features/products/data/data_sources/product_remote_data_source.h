/*
 * Declares the product, stock and usage calls as an abstract interface, so that callers need not
 * know the class that sends the requests. Each call is a coroutine answering an optional, where
 * nullopt means that no usable result came back. Requests and contexts are taken by value, so a
 * suspended call does not depend on the caller's variables.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "features/products/data/models/add_stock_request_model.h"
#include "features/products/data/models/add_stock_response_model.h"
#include "features/products/data/models/product_model.h"
#include "features/products/data/models/product_request_model.h"
#include "features/products/data/models/product_usage_model.h"
#include "features/products/data/models/remove_stock_request_model.h"
#include "features/products/data/models/remove_stock_response_model.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

// The product and usage calls. Every failure is caught and written to the logger;
// the caller gets none.
class ProductRemoteDataSource
{
public:
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~ProductRemoteDataSource() = default;

    virtual QCoro::Task<std::optional<PaginatedResult<ProductModel>>> getProducts(SearchRequest request,
                                                                                  ViewContext context) = 0;
    virtual QCoro::Task<std::optional<ProductModel>> createProduct(ProductRequestModel request,
                                                                   ViewContext context) = 0;
    // Any reply, in its text form.
    virtual QCoro::Task<std::optional<QString>> deleteProduct(QString id, ViewContext context) = 0;
    // Nullopt does not prove that the stock is unchanged: a reply that cannot be read gives it
    // too, after the request has gone out.
    virtual QCoro::Task<std::optional<AddStockResponseModel>> addStock(AddStockRequestModel request,
                                                                       ViewContext context) = 0;
    virtual QCoro::Task<std::optional<RemoveStockResponseModel>> removeStock(RemoveStockRequestModel request,
                                                                             ViewContext context) = 0;
    virtual QCoro::Task<std::optional<PaginatedResult<ProductUsageModel>>>
    getWorkOrderProductUsage(QString workOrderId, SearchRequest request, ViewContext context) = 0;
};
