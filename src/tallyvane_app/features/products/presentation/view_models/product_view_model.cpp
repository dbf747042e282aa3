/*
 * Copies a product entity into a row by position, so the values must follow the struct's field
 * order.
 */
#include "features/products/presentation/view_models/product_view_model.h"

#include "features/products/domain/entities/product_entity.h"

ProductViewModel ProductViewModel::fromEntity(const ProductEntity &e)
{
    return {e.productId, e.name, e.description, e.active, e.tags, e.slug, e.stock};
}
