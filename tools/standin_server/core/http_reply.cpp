/*
 * Builds answers and turns them into HTTP/1.1 bytes. The factories fill in status, content type
 * and body, with error going through errors and errors through json, and wire then writes the head
 * from those fields. A reply from later carries only its start function, and its other fields keep
 * their defaults.
 */
#include "core/http_reply.h"

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // The number is what clients go by, so an unlisted 418 simply goes out as "418 Status".
    default: return "Status";
    }
}

} // namespace

QByteArray HttpReply::wire(bool close) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    // HTTP forbids a Content-Length on a 204. Any other answer states it, even as 0, so that a
    // client on a kept connection knows where the body ends.
    if (status != 204)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (close)
        out += "Connection: close\r\n";
    return out + "\r\n" + body;
}

HttpReply HttpReply::later(std::function<void(Completion)> start)
{
    HttpReply reply;
    reply.deferred = std::move(start);
    return reply;
}

HttpReply HttpReply::json(const Json &value, int status)
{
    // dump() writes compact JSON and throws on strings that are not valid UTF-8.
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
    // Made an array explicitly, so no messages gives [] and not null.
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
