/*
 * Converts a reader between JSON and its wire struct, using the same five keys both ways.
 */
#include "features/reader/data/models/reader_model.h"

ReaderModel ReaderModel::fromJson(const Json &json)
{
    ReaderModel model;
    // The id may be absent here; ReaderEntity turns that into an empty string.
    model.readerId = JsonX::optString(json, "readerId");
    model.name = JsonX::optString(json, "name");
    model.number = JsonX::requireString(json, "number");
    model.macAddress = JsonX::optString(json, "macAddress");
    model.companyId = JsonX::requireString(json, "companyId");
    return model;
}

// All five keys are written, even for an optional that holds no value.
Json ReaderModel::toJson() const
{
    Json json = Json::object();
    json["readerId"] = JsonX::optStr(readerId);
    json["name"] = JsonX::optStr(name);
    json["number"] = JsonX::str(number);
    json["macAddress"] = JsonX::optStr(macAddress);
    json["companyId"] = JsonX::str(companyId);
    return json;
}
