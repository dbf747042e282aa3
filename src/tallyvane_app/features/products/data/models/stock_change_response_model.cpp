/*
 * Reads the id and resulting stock from a reply object, with empty text and 0.0 for gaps.
 */
#include "features/products/data/models/stock_change_response_model.h"

StockChangeResponseModel StockChangeResponseModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("stock reply: expected an object");
    return {JsonX::optString(json, "id").value_or(QString()), JsonX::optNumber(json, "stock").value_or(0.0)};
}
