/*
 * Writes the company keys without an id, keeping the description key even when there is none.
 */
#include "features/company/data/models/create_company_model.h"

Json CreateCompanyModel::toJson() const
{
    Json json = Json::object();
    json["name"] = JsonX::str(name);
    json["code"] = JsonX::str(code);
    json["description"] = JsonX::optStr(description);
    return json;
}
