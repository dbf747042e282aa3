/*
 * Turns Qt's asynchronous network calls into blocking ones that return status, body and transport
 * error together. The verb methods all pass through send(), which adds the stored token and TLS
 * settings to each request. signIn() replaces that token, so calls after it run as the new user.
 * While a call waits, a nested event loop keeps handling the thread's other events.
 */
#include "standin_server/standin_client.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QTimer>

// Parsing runs without exceptions: an empty or malformed body gives a discarded value, for which
// is_object() and contains() are false.
StandinClient::Json StandinClient::Reply::json() const
{
    return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

QString StandinClient::Reply::errorMessage() const
{
    const Json parsed = json();
    if (!parsed.is_object() || !parsed.contains("errors") || !parsed["errors"].is_array()
        || parsed["errors"].empty())
        return {};
    return QString::fromStdString(parsed["errors"][0].value("message", std::string()));
}

StandinClient::StandinClient(QUrl origin) : m_origin(std::move(origin))
{
    // A redirect comes back as its own 3xx status instead of being followed, so tests can check
    // it.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

StandinClient::Reply StandinClient::send(const QByteArray &method, const QString &path, const QByteArray &body)
{
    QUrl url = m_origin;
    // Only a path fits here: setPath() would encode a question mark as %3F rather than start a
    // query.
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!m_token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_token.toLatin1());
    if (m_ssl)
        request.setSslConfiguration(*m_ssl);

    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context, so a timer still pending when the answer has come is
    // dropped with the loop.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();

    Reply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.body = reply->readAll();
    // An HTTP status such as 404 is an answer, not a transport failure, although Qt sets an error
    // for it too. The error text is therefore taken only when no status arrived.
    if (!reply->isFinished())
        result.networkError = QStringLiteral("timed out");
    else if (result.status == 0)
        result.networkError = reply->errorString();
    reply->deleteLater();
    return result;
}

StandinClient::Reply StandinClient::get(const QString &path)
{
    return send("GET", path, {});
}

StandinClient::Reply StandinClient::post(const QString &path, const Json &body)
{
    return send("POST", path, QByteArray::fromStdString(body.dump()));
}

StandinClient::Reply StandinClient::put(const QString &path, const Json &body)
{
    return send("PUT", path, QByteArray::fromStdString(body.dump()));
}

StandinClient::Reply StandinClient::remove(const QString &path)
{
    return send("DELETE", path, {});
}

StandinClient::Json StandinClient::signIn(const QString &userName, const QString &password)
{
    // Cleared first so that the login carries no old token, and a failed sign-in leaves the client
    // signed out.
    m_token.clear();
    const Reply reply = post(
        QStringLiteral("/api/Authentication/login"),
        {{"username", userName.toStdString()}, {"password", password.toStdString()}, {"rememberMe", false}});
    const Json parsed = reply.json();
    if (reply.status == 200 && parsed.is_object() && parsed.contains("token"))
        m_token = QString::fromStdString(parsed["token"].get<std::string>());
    return parsed;
}

StandinClient::Json StandinClient::searchRequest(int pageNumber, int pageSize, std::optional<QString> search)
{
    Json body = Json::object();
    body["pageNumber"] = pageNumber;
    body["pageSize"] = pageSize;
    // No search is sent as null, which stays distinct from an empty search string.
    body["search"] = search ? Json(search->toStdString()) : Json(nullptr);
    body["searchColumn"] = nullptr;
    body["sortColumnName"] = nullptr;
    body["sortDirection"] = nullptr;
    return body;
}
