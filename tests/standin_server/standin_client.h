#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <optional>

// Plain HTTP calls to a started stand-in, awaited in place, for tests of the service itself.
class StandinClient
{
public:
    using Json = nlohmann::ordered_json;

    struct Reply
    {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        QString networkError; // empty unless the transport failed

        Json json() const;
        // The first error message of an error body.
        QString errorMessage() const;
    };

    explicit StandinClient(QUrl origin);

    void setToken(const QString &token) { m_token = token; }
    void setSslConfiguration(const QSslConfiguration &configuration) { m_ssl = configuration; }

    Reply get(const QString &path);
    Reply post(const QString &path, const Json &body);
    Reply put(const QString &path, const Json &body);
    Reply remove(const QString &path);
    Reply send(const QByteArray &method, const QString &path, const QByteArray &body);

    // Signs in and keeps the token for later calls; answers the sign-in reply.
    Json signIn(const QString &userName, const QString &password);

    static Json searchRequest(int pageNumber, int pageSize, std::optional<QString> search = std::nullopt);

private:
    QUrl m_origin;
    QString m_token;
    std::optional<QSslConfiguration> m_ssl;
    QNetworkAccessManager m_network;
};
