/*
 * Builds the JSON body for an update; the row's own id is not in it but passed separately.
 */
#include "features/trades_person/data/models/update_trades_person_model.h"

Json UpdateTradesPersonModel::toJson() const
{
    Json json = Json::object();
    json["workCentreId"] = JsonX::str(workCentreId);
    json["classificationId"] = JsonX::str(classificationId);
    json["number"] = JsonX::str(number);
    json["userId"] = JsonX::str(userId);
    return json;
}
