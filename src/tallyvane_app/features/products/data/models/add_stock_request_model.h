/*
 * Gives stock additions their own request type without adding any fields.
 */
#pragma once

#include "features/products/data/models/stock_change_request_model.h"

struct AddStockRequestModel : StockChangeRequestModel
{};
