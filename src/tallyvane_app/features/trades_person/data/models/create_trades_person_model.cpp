/*
 * Builds the JSON body for creating a trades person; all four keys are written, even for empty
 * fields.
 */
#include "features/trades_person/data/models/create_trades_person_model.h"

Json CreateTradesPersonModel::toJson() const
{
    Json json = Json::object();
    json["workCentreId"] = JsonX::str(workCentreId);
    json["number"] = JsonX::str(number);
    json["userId"] = JsonX::str(userId);
    json["classificationId"] = JsonX::str(classificationId);
    return json;
}
