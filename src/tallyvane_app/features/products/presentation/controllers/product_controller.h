#pragma once

#include "features/products/presentation/forms/product_form_values.h"
#include "features/products/presentation/view_models/product_usage_view_model.h"
#include "features/products/presentation/view_models/product_view_model.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class GetProductsUseCase;
class CreateProductUseCase;
class AddStockUseCase;
class RemoveStockUseCase;
class DeleteProductUseCase;
class GetProductUsageUseCase;

// Products for their page, with stock booked in and out, and a work order's usage.
class ProductController
{
public:
    ProductController(std::shared_ptr<GetProductsUseCase> getProducts,
                      std::shared_ptr<CreateProductUseCase> createProduct,
                      std::shared_ptr<AddStockUseCase> addStock, std::shared_ptr<RemoveStockUseCase> removeStock,
                      std::shared_ptr<DeleteProductUseCase> deleteProduct,
                      std::shared_ptr<GetProductUsageUseCase> getProductUsage);

    QCoro::Task<TLoadResult<ProductViewModel>> loadMore(TLoadOptions options, ViewContext context);
    QCoro::Task<std::optional<ProductViewModel>> create(ProductFormValues form, ViewContext context);
    // Deletes for good. The row action "delete" (a reserved word in C++).
    QCoro::Task<bool> remove(QString id, ViewContext context);
    // The form's stock is the quantity; true after the service applied it.
    // The product's stock as the service answered it after the booking, or none.
    QCoro::Task<std::optional<double>> addStock(ProductFormValues form, ProductViewModel row, ViewContext context);
    QCoro::Task<std::optional<double>> removeStock(ProductFormValues form, ProductViewModel row,
                                                   ViewContext context);
    QCoro::Task<TLoadResult<ProductUsageViewModel>> loadMoreProductUsage(TLoadOptions options, QString workOrderId,
                                                                         ViewContext context);

    // A quantity as the toasts write it: 5 as "5.0", 2.5 as "2.5".
    static QString decimalText(double value);

private:
    std::shared_ptr<GetProductsUseCase> m_getProducts;
    std::shared_ptr<CreateProductUseCase> m_createProduct;
    std::shared_ptr<AddStockUseCase> m_addStock;
    std::shared_ptr<RemoveStockUseCase> m_removeStock;
    std::shared_ptr<DeleteProductUseCase> m_deleteProduct;
    std::shared_ptr<GetProductUsageUseCase> m_getProductUsage;
};
