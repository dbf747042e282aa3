/*
 * Connects the product views to the use cases. List loads turn paging options into a search
 * request and the resulting page into view models. Changes await the service first, show a success
 * toast only when a reply came, and then return the new row, the new stock or true. An empty reply
 * ends a change early without a toast from here.
 */
#include "features/products/presentation/controllers/product_controller.h"

#include "core/records/record_page.h"
#include "core/utils/toast_sink.h"
#include "features/products/domain/use_cases/add_stock_use_case.h"
#include "features/products/domain/use_cases/create_product_use_case.h"
#include "features/products/domain/use_cases/delete_product_use_case.h"
#include "features/products/domain/use_cases/get_product_usage_use_case.h"
#include "features/products/domain/use_cases/get_products_use_case.h"
#include "features/products/domain/use_cases/remove_stock_use_case.h"

#include <QLocale>

namespace {
const QString success = QStringLiteral("Success");
}

ProductController::ProductController(std::shared_ptr<GetProductsUseCase> getProducts,
                                     std::shared_ptr<CreateProductUseCase> createProduct,
                                     std::shared_ptr<AddStockUseCase> addStock,
                                     std::shared_ptr<RemoveStockUseCase> removeStock,
                                     std::shared_ptr<DeleteProductUseCase> deleteProduct,
                                     std::shared_ptr<GetProductUsageUseCase> getProductUsage)
    : m_getProducts(std::move(getProducts)),
      m_createProduct(std::move(createProduct)),
      m_addStock(std::move(addStock)),
      m_removeStock(std::move(removeStock)),
      m_deleteProduct(std::move(deleteProduct)),
      m_getProductUsage(std::move(getProductUsage))
{
}

QString ProductController::decimalText(double value)
{
    // The shortest text that reads back as the same double, so 2.5 stays "2.5" and 5 gives "5".
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Only plain whole numbers gain ".0": 5 becomes "5.0", while "1e+20" is kept for its exponent
    // and "inf" and "nan" for their letter n.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

QCoro::Task<TLoadResult<ProductViewModel>> ProductController::loadMore(TLoadOptions options, ViewContext context)
{
    // The context can be moved here because no toast follows the load.
    auto task = m_getProducts->call(RecordPage::searchRequest(options), std::move(context));
    co_return RecordPage::loadResult<ProductViewModel>(co_await std::move(task));
}

QCoro::Task<std::optional<ProductViewModel>> ProductController::create(ProductFormValues form, ViewContext context)
{
    // The context is copied, not moved, since the toast after the await still needs it.
    auto task = m_createProduct->call(
        ProductRequestModel{form.name, form.description, form.tags, form.slug, form.stock}, context);
    const std::optional<ProductEntity> stored = co_await std::move(task);
    if (!stored)
        co_return std::nullopt;
    // The toast names the product as typed in the form, while the returned row is built from what
    // the service stored.
    ToastSink::success(context, QStringLiteral("Product %1 created successfully").arg(form.name), success);
    co_return ProductViewModel::fromEntity(*stored);
}

QCoro::Task<bool> ProductController::remove(QString id, ViewContext context)
{
    // An empty id ends here, before a request is made.
    if (id.isEmpty())
        co_return false;
    auto task = m_deleteProduct->call(std::move(id), context);
    const std::optional<QString> reply = co_await std::move(task);
    // Only a missing reply is a failure; its text is not looked at.
    if (!reply)
        co_return false;
    ToastSink::success(context, QStringLiteral("Product deleted."), success);
    co_return true;
}

QCoro::Task<std::optional<double>> ProductController::addStock(ProductFormValues form, ProductViewModel row,
                                                               ViewContext context)
{
    if (row.id.isEmpty())
        co_return std::nullopt;
    // The inner braces fill the base StockChangeRequestModel with id and quantity; the derived
    // type adds nothing.
    auto task = m_addStock->call(AddStockRequestModel{{row.id, form.stock}}, context);
    const auto reply = co_await std::move(task);
    if (!reply)
        co_return std::nullopt;
    // Both values go into one arg call, so a "%1" inside a product name is not replaced. A stock
    // of 5 for Bolt reads "Added 5.0 units to Bolt".
    ToastSink::success(context, QStringLiteral("Added %1 units to %2").arg(decimalText(form.stock), row.name),
                       success);
    // This is the product's stock after the booking, not the quantity added.
    co_return reply->stock;
}

QCoro::Task<std::optional<double>> ProductController::removeStock(ProductFormValues form, ProductViewModel row,
                                                                  ViewContext context)
{
    if (row.id.isEmpty())
        co_return std::nullopt;
    // The quantity keeps its sign; choosing this use case is what makes it a removal.
    auto task = m_removeStock->call(RemoveStockRequestModel{{row.id, form.stock}}, context);
    const auto reply = co_await std::move(task);
    if (!reply)
        co_return std::nullopt;
    ToastSink::success(context, QStringLiteral("Removed %1 units from %2").arg(decimalText(form.stock), row.name),
                       success);
    co_return reply->stock;
}

QCoro::Task<TLoadResult<ProductUsageViewModel>>
ProductController::loadMoreProductUsage(TLoadOptions options, QString workOrderId, ViewContext context)
{
    // The work order id travels beside the search request, not inside it.
    auto task = m_getProductUsage->call(std::move(workOrderId), RecordPage::searchRequest(options),
                                        std::move(context));
    co_return RecordPage::loadResult<ProductUsageViewModel>(co_await std::move(task));
}
