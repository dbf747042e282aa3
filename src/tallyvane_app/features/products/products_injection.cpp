/*
 * Registers the product feature with the service locator as a chain: the data source feeds the
 * repository, the repository feeds the use cases, and these feed the controller.
 */
#include "features/products/products_injection.h"

#include "core/records/record_injection.h"
#include "features/products/data/data_sources/product_remote_data_source_impl.h"
#include "features/products/data/repositories/product_repository_impl.h"
#include "features/products/domain/use_cases/add_stock_use_case.h"
#include "features/products/domain/use_cases/create_product_use_case.h"
#include "features/products/domain/use_cases/delete_product_use_case.h"
#include "features/products/domain/use_cases/get_product_usage_use_case.h"
#include "features/products/domain/use_cases/get_products_use_case.h"
#include "features/products/domain/use_cases/remove_stock_use_case.h"
#include "features/products/presentation/controllers/product_controller.h"

// Has to run before a ProductUsageScreen is made, since that constructor fetches the
// ProductController from the locator.
void initProductModuleInjection(ServiceLocator &sl)
{
    using namespace RecordInjection;
    // Interface first, implementation second: the later registrations name only the interface, so
    // an implementation can be swapped here alone.
    registerDataSource<ProductRemoteDataSource, ProductRemoteDataSourceImpl>(sl);
    registerRepository<ProductRepository, ProductRepositoryImpl, ProductRemoteDataSource>(sl);
    registerUseCase<CreateProductUseCase, ProductRepository>(sl);
    registerUseCase<GetProductsUseCase, ProductRepository>(sl);
    registerUseCase<AddStockUseCase, ProductRepository>(sl);
    registerUseCase<RemoveStockUseCase, ProductRepository>(sl);
    registerUseCase<DeleteProductUseCase, ProductRepository>(sl);
    registerUseCase<GetProductUsageUseCase, ProductRepository>(sl);
    // The types after the controller are the use cases it is built from; a further one needs its
    // own registration above.
    registerLazy<ProductController, GetProductsUseCase, CreateProductUseCase, AddStockUseCase, RemoveStockUseCase,
                 DeleteProductUseCase, GetProductUsageUseCase>(sl);
}
