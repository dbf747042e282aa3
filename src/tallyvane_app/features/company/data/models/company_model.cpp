/*
 * Maps a company to and from JSON under the same four keys in both directions.
 */
#include "features/company/data/models/company_model.h"

CompanyModel CompanyModel::fromJson(const Json &json)
{
    CompanyModel model;
    model.companyId = JsonX::requireString(json, "companyId");
    model.name = JsonX::requireString(json, "name");
    model.code = JsonX::requireString(json, "code");
    // The description is the one key whose absence is accepted; the three above are required.
    model.description = JsonX::optString(json, "description");
    return model;
}

Json CompanyModel::toJson() const
{
    Json json = Json::object();
    json["companyId"] = JsonX::str(companyId);
    json["name"] = JsonX::str(name);
    json["code"] = JsonX::str(code);
    json["description"] = JsonX::optStr(description);
    return json;
}
