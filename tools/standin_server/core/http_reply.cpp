#include "core/http_reply.h"

HttpReply HttpReply::json(const Json &value, int status)
{
    return {status, QByteArrayLiteral("application/json; charset=utf-8"), QByteArray::fromStdString(value.dump())};
}

HttpReply HttpReply::text(const QString &value, int status)
{
    return {status, QByteArrayLiteral("text/plain; charset=utf-8"), value.toUtf8()};
}

HttpReply HttpReply::noContent()
{
    return {204, {}, {}};
}

HttpReply HttpReply::error(int status, const QString &message, const QString &tag)
{
    return errors(status, {message}, tag);
}

HttpReply HttpReply::errors(int status, const QStringList &messages, const QString &tag)
{
    Json list = Json::array();
    for (const QString &message : messages) {
        Json item = Json::object();
        item["message"] = toStd(message);
        item["tag"] = toStd(tag);
        list.push_back(item);
    }
    Json body = Json::object();
    body["errors"] = list;
    return json(body, status);
}
