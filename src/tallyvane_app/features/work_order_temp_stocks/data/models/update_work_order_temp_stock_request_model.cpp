/*
 * Writes the update body: the status as the code TempStockStatusX::code gives, the scan time as
 * UTC text, and the notes key even when there are none.
 */
#include "features/work_order_temp_stocks/data/models/update_work_order_temp_stock_request_model.h"

#include "core/utils/date_time_helper.h"

Json UpdateWorkOrderTempStockRequestModel::toJson() const
{
    Json json = Json::object();
    json["workOrderNumber"] = JsonX::str(workOrderNumber);
    json["partNumber"] = JsonX::str(partNumber);
    json["quantity"] = quantity;
    json["status"] = TempStockStatusX::code(status);
    json["scanTime"] = JsonX::str(DateTimeHelper::toUtcIsoString(scanTime));
    json["sent"] = sent;
    json["notes"] = JsonX::optStr(notes);
    return json;
}
