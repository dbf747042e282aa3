/*
 * Gives stock removals their own reply type without adding any fields.
 */
#pragma once

#include "features/products/data/models/stock_change_response_model.h"

struct RemoveStockResponseModel : StockChangeResponseModel
{};
