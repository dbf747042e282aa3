#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// One request as the back end received it.
struct ReceivedRequest
{
    QByteArray method;
    QString path; // as sent, percent-encoding kept
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;

    nlohmann::ordered_json json() const; // body parsed, keys in received order
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct ScriptedResponse
{
    enum class Fault {
        none,
        closeConnection, // drop the connection without answering
        neverAnswer, // keep the connection open, say nothing
        stallAfterHeaders, // send the headers, then nothing more
    };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8"; // empty: no header
    int delayMs = 0;
    Fault fault = Fault::none;
    QList<std::pair<QByteArray, QByteArray>> extraHeaders;

    static ScriptedResponse json(const nlohmann::ordered_json &value, int status = 200);
    static ScriptedResponse text(const QByteArray &text, int status = 200);
    static ScriptedResponse empty(int status = 204);
};
Q_DECLARE_METATYPE(ScriptedResponse) // a column type of many test tables

// A scriptable HTTP back end on 127.0.0.1 with a free port. Routes are matched on the
// method and the exact path; anything else answers 404 with an empty JSON object.
class TestBackend : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<ScriptedResponse(const ReceivedRequest &)>;

    explicit TestBackend(QObject *parent = nullptr);

    QUrl origin() const; // http://127.0.0.1:PORT
    quint16 port() const { return m_port; }

    void on(const QByteArray &method, const QString &path, Handler handler);
    void on(const QByteArray &method, const QString &path, ScriptedResponse response);
    // Answers every request that no route matches.
    void setFallback(Handler handler) { m_fallback = std::move(handler); }

    const QList<ReceivedRequest> &requests() const { return m_requests; }
    QStringList requestLines() const; // "METHOD path" per request
    QList<ReceivedRequest> requestsTo(const QString &path) const; // in arrival order
    void clearRequests() { m_requests.clear(); }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void answer(QTcpSocket *socket, const ScriptedResponse &response);

    quint16 m_port = 0;
    QHash<QString, Handler> m_routes;
    Handler m_fallback;
    QList<ReceivedRequest> m_requests;
};
