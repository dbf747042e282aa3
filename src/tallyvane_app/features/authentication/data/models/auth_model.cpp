/*
 * Converts the sign-in reply between JSON and AuthModel. Absent values stay distinct from empty
 * ones in both directions, so a reply without permissions is not confused with one that grants
 * none.
 */
#include "features/authentication/data/models/auth_model.h"

namespace {
// A missing key or null gives nullopt, while [] gives an empty list. One element that is not text
// rejects the whole list: ["a", 1] throws rather than yielding "a".
std::optional<QStringList> optStringList(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_array())
        throw JsonError(std::string("\"") + key + "\": expected a list of texts");
    QStringList list;
    for (const Json &element : *it) {
        if (!element.is_string())
            throw JsonError(std::string("\"") + key + "\": expected a list of texts");
        list.append(JsonX::toQString(element));
    }
    return list;
}
} // namespace

AuthModel AuthModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("sign-in reply: expected an object");
    AuthModel model;
    model.userId = JsonX::optString(json, "userId");
    // The fallback is tried only when "userId" gave nothing; an empty text there still counts as
    // present and keeps "id" unread.
    if (!model.userId)
        model.userId = JsonX::optString(json, "id");
    model.firstName = JsonX::optString(json, "firstName");
    model.lastName = JsonX::optString(json, "lastName");
    model.token = JsonX::optString(json, "token");
    model.refreshToken = JsonX::optString(json, "refreshToken");
    model.refreshTokenExpiry = JsonX::optString(json, "refreshTokenExpiry");
    model.permissions = optStringList(json, "permissions");
    return model;
}

Json AuthModel::toJson() const
{
    Json json = Json::object();
    json["userId"] = JsonX::optStr(userId);
    json["firstName"] = JsonX::optStr(firstName);
    json["lastName"] = JsonX::optStr(lastName);
    json["token"] = JsonX::optStr(token);
    json["refreshToken"] = JsonX::optStr(refreshToken);
    json["refreshTokenExpiry"] = JsonX::optStr(refreshTokenExpiry);
    if (permissions) {
        Json list = Json::array();
        for (const QString &permission : *permissions)
            list.push_back(JsonX::str(permission));
        json["permissions"] = std::move(list);
    } else {
        // Null rather than an empty array, so that fromJson reads it back as absent.
        json["permissions"] = nullptr;
    }
    return json;
}
