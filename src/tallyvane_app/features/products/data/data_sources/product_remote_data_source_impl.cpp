/*
 * Sends product, stock and usage requests through a shared ApiClient and turns the JSON replies
 * into models. The requests follow one pattern: await the client, answer nullopt when there is no
 * reply, otherwise parse it, and log a std::exception before answering nullopt. Adding and
 * removing stock share that pattern through changeStock() and differ in path, log text and the
 * type wrapped around the result. The object keeps nothing between calls but the client.
 */
#include "features/products/data/data_sources/product_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "core/utils/logger.h"

namespace {
const QString products = QStringLiteral("/api/Products");
} // namespace

ProductRemoteDataSourceImpl::ProductRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

QCoro::Task<std::optional<PaginatedResult<ProductModel>>>
ProductRemoteDataSourceImpl::getProducts(SearchRequest request, ViewContext context)
{
    try {
        // Fetching a page books nothing, so the plain postRequest will do here, unlike the
        // creating and booking calls, which use postRequestOnce.
        const ApiReply reply = co_await m_apiClient->postRequest(products + QStringLiteral("/pagination"),
                                                                 request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        // Parsing stays inside the try, so an exception from a malformed page is logged and
        // answered with nullopt as well.
        co_return PaginatedResult<ProductModel>::fromJson(*reply, &ProductModel::fromJson);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error fetching Products: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<ProductModel>> ProductRemoteDataSourceImpl::createProduct(ProductRequestModel request,
                                                                                    ViewContext context)
{
    try {
        // A creation is sent at most once, even over a dropped connection.
        const ApiReply reply = co_await m_apiClient->postRequestOnce(products, request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        // A reply that is valid JSON but an array or a bare value is turned away here, before
        // fromJson reads it as a product.
        if (!reply->is_object())
            throw JsonError("expected a product object");
        co_return ProductModel::fromJson(*reply);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error creating Product: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> ProductRemoteDataSourceImpl::deleteProduct(QString id, ViewContext context)
{
    try {
        // The constant has no trailing slash, so one is added here: id 42 asks for
        // /api/Products/42. The id goes through ApiPath::segment so that it fills one part of the
        // path.
        const ApiReply reply = co_await m_apiClient->deleteRequest(products + '/' + ApiPath::segment(id), context);
        if (!reply)
            co_return std::nullopt;
        co_return JsonX::textForm(*reply);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error deleting Product: "), error);
        co_return std::nullopt;
    }
}

// The common part of addStock and removeStock. The failure text is logged in front of the error,
// so the log tells which of the two went wrong.
QCoro::Task<std::optional<StockChangeResponseModel>>
ProductRemoteDataSourceImpl::changeStock(QString path, Json body, ViewContext context, QString failure)
{
    try {
        // A stock booking must not be applied twice.
        const ApiReply reply = co_await m_apiClient->postRequestOnce(path, std::move(body), context);
        if (!reply)
            co_return std::nullopt;
        co_return StockChangeResponseModel::fromJson(*reply);
    } catch (const std::exception &error) {
        logger.e(failure, error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<AddStockResponseModel>>
ProductRemoteDataSourceImpl::addStock(AddStockRequestModel request, ViewContext context)
{
    // The arguments are taken by value into the coroutine's frame, so it does not refer to this
    // statement's temporaries once it is suspended.
    auto task = changeStock(products + QStringLiteral("/add-stock"), request.toJson(), std::move(context),
                            QStringLiteral("Error adding stock: "));
    const auto reply = co_await std::move(task);
    // An exception was already logged inside changeStock, so the empty answer is passed on without
    // a second entry.
    if (!reply)
        co_return std::nullopt;
    co_return AddStockResponseModel{*reply};
}

QCoro::Task<std::optional<RemoveStockResponseModel>>
ProductRemoteDataSourceImpl::removeStock(RemoveStockRequestModel request, ViewContext context)
{
    auto task = changeStock(products + QStringLiteral("/remove-stock"), request.toJson(), std::move(context),
                            QStringLiteral("Error removing stock: "));
    const auto reply = co_await std::move(task);
    if (!reply)
        co_return std::nullopt;
    // Wraps the shared reply in the type of this call; no field is converted.
    co_return RemoveStockResponseModel{*reply};
}

QCoro::Task<std::optional<PaginatedResult<ProductUsageModel>>>
ProductRemoteDataSourceImpl::getWorkOrderProductUsage(QString workOrderId, SearchRequest request,
                                                      ViewContext context)
{
    try {
        // An empty work-order id asks the bare list path.
        const ApiReply reply = co_await m_apiClient->postRequest(
            QStringLiteral("/api/WorkOrderProductUsages/pagination/") + ApiPath::segment(workOrderId),
            request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        // Pages are parsed as in getProducts, with the usage model's parser for the single
        // entries.
        co_return PaginatedResult<ProductUsageModel>::fromJson(*reply, &ProductUsageModel::fromJson);
    } catch (const std::exception &error) {
        logger.e(QStringLiteral("Error fetching Product usage for work order: "), error);
        co_return std::nullopt;
    }
}
