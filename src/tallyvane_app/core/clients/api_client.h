#pragma once

#include "core/utils/json.h"
#include "qo_widgets/base/view_context.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PreferenceStore;
class QNetworkReply;

// The decoded reply body of a successful request (object, array, text, number,
// boolean), or nothing after any failure.
using ApiReply = std::optional<Json>;

// A reply together with whether the request succeeded: a 2xx reply with an empty
// JSON body succeeds with no body, which an ApiReply alone cannot tell from a failure.
struct ApiOutcome
{
    bool succeeded = false;
    ApiReply reply;
};

struct ApiClientOptions
{
    QUrl endpoint; // an origin: scheme, host, optional port
    std::chrono::milliseconds connectTimeout{50'000};
    std::chrono::milliseconds receiveTimeout{30'000};
    std::optional<QSslConfiguration> sslConfiguration;
};

// The single door to the back end. Failures never reach the caller as exceptions:
// they become an error toast on the caller's context and an empty result.
class ApiClient : public QObject
{
    Q_OBJECT
public:
    ApiClient(std::shared_ptr<PreferenceStore> preferences, ApiClientOptions options);
    ~ApiClient() override;

    // Paths are absolute ("/api/..."); ids inside them are encoded with ApiPath.
    QCoro::Task<ApiReply> getRequest(QString path, ViewContext context);
    QCoro::Task<ApiReply> postRequest(QString path, Json data, ViewContext context);
    // For requests that create records: sent at most once. Where the network layer
    // would send it again after a dropped connection, it fails instead.
    QCoro::Task<ApiReply> postRequestOnce(QString path, Json data, ViewContext context);
    QCoro::Task<ApiReply> putRequest(QString path, Json data, ViewContext context);
    QCoro::Task<ApiReply> deleteRequest(QString path, ViewContext context);
    // postRequest and deleteRequest for callers that must know whether the service
    // accepted the request.
    QCoro::Task<ApiOutcome> postRequestOutcome(QString path, Json data, ViewContext context);
    QCoro::Task<ApiOutcome> deleteRequestOutcome(QString path, ViewContext context);

    const ApiClientOptions &options() const { return m_options; }

    // Told when the service refuses the token a request carried (401) while it is still the
    // stored one: the sign-in is no longer valid (expired, locked, password changed).
    using SignInRefused = std::function<void(const ViewContext &context)>;
    void setSignInRefusedHandler(SignInRefused handler) { m_signInRefused = std::move(handler); }

    // The options the next ApiClient made by the service locator takes (start-up sets
    // the endpoint; tests point it at their back end).
    static void setDefaultOptions(ApiClientOptions options);
    static ApiClientOptions defaultOptions();

private:
    enum class Resend { allowed, never };
    QCoro::Task<ApiReply> handleRequest(QByteArray verb, QString path, std::optional<Json> body,
                                        ViewContext context, bool *succeeded = nullptr,
                                        Resend resend = Resend::allowed);
    void handleErrorResponse(const ApiReply &body, const ViewContext &context);

    std::shared_ptr<PreferenceStore> m_preferences;
    ApiClientOptions m_options;
    QNetworkAccessManager *m_network;
    SignInRefused m_signInRefused;
};
