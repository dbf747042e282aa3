/*
 * Reads a product from JSON, filling gaps with defaults, and copies it into the domain entity.
 */
#include "features/products/data/models/product_model.h"

#include "features/products/domain/entities/product_entity.h"

ProductModel ProductModel::fromJson(const Json &json)
{
    // This is the one check on the overall shape: an empty object passes and gives an inactive
    // product with empty texts and stock 0.0.
    if (!json.is_object())
        throw JsonError("product: expected an object");
    ProductModel model;
    model.productId = JsonX::optString(json, "productId").value_or(QString());
    model.name = JsonX::optString(json, "name").value_or(QString());
    model.description = JsonX::optString(json, "description").value_or(QString());
    model.image = JsonX::optString(json, "image").value_or(QString());
    model.active = JsonX::optBool(json, "active").value_or(false);
    model.tags = JsonX::optString(json, "tags").value_or(QString());
    model.slug = JsonX::optString(json, "slug").value_or(QString());
    model.companyId = JsonX::optInt(json, "companyId").value_or(0);
    model.stock = JsonX::optNumber(json, "stock").value_or(0.0);
    return model;
}

ProductEntity ProductModel::toEntity() const
{
    // Filled by position, so the order must match ProductEntity; two swapped texts would still
    // compile.
    return {productId, name, description, image, active, tags, slug, companyId, stock};
}
