/*
 * Copies a usage model into the entity by position, so the list must follow the entity's member
 * order.
 */
#include "features/products/domain/entities/product_usage_entity.h"

#include "features/products/data/models/product_usage_model.h"

ProductUsageEntity ProductUsageEntity::fromModel(const ProductUsageModel &m)
{
    return {m.usageId,        m.workOrderId,      m.userNumber,   m.userId,    m.productId, m.product,
            m.quantityIssued, m.quantityReturned, m.quantityUsed, m.usageDate, m.notes};
}
