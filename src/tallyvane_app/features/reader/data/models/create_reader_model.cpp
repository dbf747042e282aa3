/*
 * Writes the JSON body for creating a reader, which the update model inherits.
 */
#include "features/reader/data/models/create_reader_model.h"

Json CreateReaderModel::toJson() const
{
    Json json = Json::object();
    // An empty name counts as none and leaves the key out.
    if (name && !name->isEmpty())
        json["name"] = JsonX::str(*name);
    json["number"] = JsonX::str(number);
    json["macAddress"] = JsonX::optStr(macAddress);
    return json;
}
