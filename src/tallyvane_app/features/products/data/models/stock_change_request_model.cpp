/*
 * Writes the id and quantity just as held, without checking either.
 */
#include "features/products/data/models/stock_change_request_model.h"

Json StockChangeRequestModel::toJson() const
{
    Json json = Json::object();
    json["id"] = JsonX::str(id);
    json["quantity"] = quantity;
    return json;
}
