/*
 * Sends JSON requests to one configured origin and turns each reply into a value or nothing. The
 * verb methods are thin wrappers around handleRequest, which builds the URL, adds the stored
 * token, sends, waits under a timer and then sorts the result: timed out, no HTTP answer, accepted
 * or refused. Most failures show a toast through the caller's context, but some return nothing in
 * silence. Since an accepted reply can be empty as well, the outcome variants also report whether
 * the request succeeded.
 */
#include "core/clients/api_client.h"

#include "core/clients/one_shot_upload.h"

#include "core/utils/data_protector.h"
#include "core/utils/preference_store.h"
#include "core/utils/toast_sink.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

Q_LOGGING_CATEGORY(lcApi, "tallyvane.api")

namespace {

const QString timeoutText = QStringLiteral(
    "Connection Error: The connection timed out. Please check your internet connection and try again.");
const QString unreachableText = QStringLiteral(
    "Connection Error: Unable to connect to the server. Please check your internet connection and try again.");
const QString unexpectedLaterText = QStringLiteral("An unexpected error occurred. Please try again later.");
const QString unexpectedText = QStringLiteral("An unexpected error occurred.");

// Built on first use, so the defaults can be set or read at any point of start-up, whatever the
// order of static initialisation.
ApiClientOptions &defaultOptionsRef()
{
    static ApiClientOptions options;
    return options;
}

enum class FailureKind { timeout, badCertificate, cancelled, connection, unknown };

// Used only when no HTTP status arrived. Codes not listed fall to unknown and get the general
// text, so a new connection error needs its own case to be reported as one.
FailureKind classify(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError: return FailureKind::timeout;
    case QNetworkReply::SslHandshakeFailedError: return FailureKind::badCertificate;
    case QNetworkReply::OperationCanceledError: return FailureKind::cancelled;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return FailureKind::connection;
    default: return FailureKind::unknown;
    }
}

bool isJsonContentType(const QString &contentType)
{
    // Parameters and case are dropped first: "Application/Problem+JSON; charset=utf-8" becomes
    // "application/problem+json" and matches by its suffix. A missing header gives an empty type,
    // which counts as text.
    const QString mime = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return mime == QLatin1String("application/json") || mime == QLatin1String("text/json")
           || mime.endsWith(QLatin1String("+json"));
}

struct DecodedBody
{
    ApiReply value;
    bool malformedJson = false;
};

// JSON when declared as JSON (empty gives nothing), otherwise the body as UTF-8 text.
DecodedBody decodeBody(const QByteArray &bytes, const QString &contentType)
{
    // The text is wrapped as a JSON string, so an empty body that is not declared as JSON gives ""
    // and not nothing. Going through QString replaces invalid UTF-8 on the way.
    if (!isJsonContentType(contentType))
        return {Json(QString::fromUtf8(bytes).toStdString()), false};
    if (bytes.trimmed().isEmpty())
        return {std::nullopt, false};
    // Bad input is reported by a discarded value, which becomes a flag here so that the caller can
    // tell it from an empty body.
    Json parsed = JsonX::parse(bytes.constBegin(), bytes.constEnd());
    if (parsed.is_discarded())
        return {std::nullopt, true};
    return {std::move(parsed), false};
}

// Never echo a whole body to the console: it may carry personal data.
QString shortForm(const QByteArray &bytes)
{
    constexpr int limit = 300;
    // The limit counts bytes and is applied before decoding, so a large body is not converted in
    // full just to log its start.
    QString text = QString::fromUtf8(bytes.left(limit));
    if (bytes.size() > limit)
        text += QStringLiteral("...");
    return text;
}

} // namespace

ApiClient::ApiClient(std::shared_ptr<PreferenceStore> preferences, ApiClientOptions options)
    : m_preferences(std::move(preferences)),
      m_options(std::move(options)),
      m_network(new QNetworkAccessManager(this))
{
    // Redirects would resend the bearer token to wherever the reply points.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ApiClient::~ApiClient() = default;

void ApiClient::setDefaultOptions(ApiClientOptions options)
{
    // Clients already constructed hold their own options and do not change.
    defaultOptionsRef() = std::move(options);
}

ApiClientOptions ApiClient::defaultOptions()
{
    return defaultOptionsRef();
}

QCoro::Task<ApiReply> ApiClient::getRequest(QString path, ViewContext context)
{
    return handleRequest("GET", std::move(path), std::nullopt, std::move(context));
}

QCoro::Task<ApiReply> ApiClient::postRequest(QString path, Json data, ViewContext context)
{
    return handleRequest("POST", std::move(path), std::move(data), std::move(context));
}

// For a POST whose repetition would do harm: the body goes out through a device that can be read
// only once.
QCoro::Task<ApiReply> ApiClient::postRequestOnce(QString path, Json data, ViewContext context)
{
    return handleRequest("POST", std::move(path), std::move(data), std::move(context), nullptr, Resend::never);
}

QCoro::Task<ApiReply> ApiClient::putRequest(QString path, Json data, ViewContext context)
{
    return handleRequest("PUT", std::move(path), std::move(data), std::move(context));
}

QCoro::Task<ApiReply> ApiClient::deleteRequest(QString path, ViewContext context)
{
    return handleRequest("DELETE", std::move(path), std::nullopt, std::move(context));
}

QCoro::Task<ApiOutcome> ApiClient::postRequestOutcome(QString path, Json data, ViewContext context)
{
    // The flag's address is passed into the awaited call. That is sound because outcome lives in
    // this coroutine's frame, which lasts until the call has finished; returning the task without
    // awaiting it would leave the pointer dangling.
    ApiOutcome outcome;
    outcome.reply = co_await handleRequest("POST", std::move(path), std::move(data), std::move(context),
                                           &outcome.succeeded);
    co_return outcome;
}

QCoro::Task<ApiOutcome> ApiClient::deleteRequestOutcome(QString path, ViewContext context)
{
    ApiOutcome outcome;
    outcome.reply = co_await handleRequest("DELETE", std::move(path), std::nullopt, std::move(context),
                                           &outcome.succeeded);
    co_return outcome;
}

// Returns nothing for every failure, and also for an accepted reply declared as JSON with an empty
// body. succeeded is only ever set to true, so the caller must start it as false. The parameters
// are taken by value because the coroutine still uses them after it was suspended; references
// could dangle by then.
QCoro::Task<ApiReply> ApiClient::handleRequest(QByteArray verb, QString path, std::optional<Json> body,
                                               ViewContext context, bool *succeeded, Resend resend)
{
    // The origin plus the absolute path, joined as text: resolving a relative URL
    // would let a path starting "//" switch host.
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//"))) {
        qCWarning(lcApi).noquote() << "apiClient: refused path" << path;
        co_return std::nullopt;
    }
    // setPath replaces the path of the endpoint: with an endpoint path of /base, a request for
    // /items goes to /items. Strict mode rejects a malformed path instead of repairing it.
    QUrl url = m_options.endpoint;
    url.setPath(path, QUrl::StrictMode);
    if (!url.isValid()) {
        qCWarning(lcApi).noquote() << "apiClient: invalid path" << path;
        co_return std::nullopt;
    }

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_options.sslConfiguration)
        request.setSslConfiguration(*m_options.sslConfiguration);
    // Kept in its stored, protected form so that a 401 can later be compared with what the store
    // holds then.
    const std::optional<QString> sentToken = m_preferences->getString(QStringLiteral("token"));
    if (sentToken) {
        // A token that cannot be unprotected, or is empty, sends the request without the header; a
        // 401 is then handled like any other refusal.
        const auto token = DataProtector::unprotect(*sentToken);
        if (token && !token->isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    }

    // A body holding JSON null is still a body and is sent as "null"; only an absent one gives an
    // empty payload.
    const QByteArray payload = body ? QByteArray::fromStdString(body->dump()) : QByteArray();
    QNetworkReply *reply = nullptr;
    if (resend == Resend::never) {
        // Unbuffered and unrewindable, so the network layer cannot send it twice.
        request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
        // A sequential body sent without buffering needs the length header set above, as the
        // network layer cannot measure it.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *upload = new OneShotUpload(payload);
        reply = m_network->sendCustomRequest(request, verb, upload);
        // The device must last as long as the reply reads from it, so the reply takes ownership.
        upload->setParent(reply);
    } else {
        reply = m_network->sendCustomRequest(request, verb, payload);
    }
    QPointer<QNetworkReply> guard(reply);

    // Connect phase until the request is out, then the receive phase. The network
    // layer signals requestSent only once a body went out; a request without one is
    // out as soon as its connection stands: at once on a kept-alive or plain (loopback)
    // connection, after the handshake on a new TLS one.
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The flag is set before the abort because aborting finishes the reply, which may resume the
    // coroutine before abort returns.
    QObject::connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    // Starting the timer again replaces the running deadline. The receive limit covers the whole
    // rest of the exchange; arriving data does not extend it.
    const auto startReceiving = [&timer, this] { timer.start(m_options.receiveTimeout); };
    if (body) {
        QObject::connect(reply, &QNetworkReply::requestSent, &timer, startReceiving);
        timer.start(m_options.connectTimeout);
    } else {
        // With limits of 5 s to connect and 30 s to receive, a new TLS connection gets 5 s from
        // the start of connecting and a fresh 30 s after the handshake. On a kept-alive connection
        // neither signal comes, so the 30 s started below simply run on.
        if (url.scheme() == QLatin1String("https")) {
            QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &timer,
                             [&timer, this] { timer.start(m_options.connectTimeout); });
            QObject::connect(reply, &QNetworkReply::encrypted, &timer, startReceiving);
        }
        startReceiving();
    }

    co_await qCoro(reply).waitForFinished();
    timer.stop();
    // The reply can be deleted during the wait, for example together with the client that owns its
    // network manager. Neither the reply nor a member may be touched before this check.
    if (!guard)
        co_return std::nullopt;
    // Frees the reply on every return below. Deletion is deferred because the coroutine may be
    // running inside one of the reply's own signals.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply,
                                                                    [](QNetworkReply *r) { r->deleteLater(); });

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray bytes = reply->readAll();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();

    // Must come before the status check: a reply that stalled after its headers has a valid
    // status, and its partial body would pass for a complete one.
    if (timedOut) {
        qCWarning(lcApi).noquote() << "apiClient: timed out" << verb << path;
        ToastSink::error(context, timeoutText);
        co_return std::nullopt;
    }

    // The status, not the error code, tells whether the server answered, since Qt reports an error
    // for a 404 too, and that reply may carry a message for the user.
    if (!statusAttribute.isValid()) {
        const auto error = reply->error();
        qCWarning(lcApi).noquote() << "apiClient:" << reply->errorString();
        switch (classify(error)) {
        case FailureKind::timeout: ToastSink::error(context, timeoutText); break;
        case FailureKind::connection: ToastSink::error(context, unreachableText); break;
        case FailureKind::badCertificate:
        case FailureKind::cancelled:
        case FailureKind::unknown: ToastSink::error(context, unexpectedLaterText); break;
        }
        co_return std::nullopt;
    }

    const int status = statusAttribute.toInt();
    // Redirects are not followed, so a 302 ends up among the refusals.
    const bool accepted = status >= 200 && status <= 299;
    DecodedBody decoded = decodeBody(bytes, contentType);
    if (accepted) {
        if (decoded.malformedJson) {
            qCWarning(lcApi).noquote() << "apiClient: malformed JSON reply" << verb << path;
            ToastSink::error(context, unexpectedLaterText);
            co_return std::nullopt;
        }
        // Set even when the value is empty, which is how a caller tells an empty success from a
        // failure.
        if (succeeded)
            *succeeded = true;
        // Moved, not copied: a page of records is a large tree.
        co_return std::move(decoded.value);
    }

    qCWarning(lcApi).noquote() << "apiClient:" << status << verb << path << shortForm(bytes);
    // Applies only when a token was really sent. If two requests with the same token both get 401
    // and the handler of the first removes the token, the second finds the store changed and stays
    // silent. While the token is still the same, each one reports.
    if (status == 401 && sentToken && request.hasRawHeader("Authorization")) {
        // Requests under way when the sign-in ended answer alike: the first one tells.
        if (m_preferences->getString(QStringLiteral("token")) != sentToken)
            co_return std::nullopt;
        handleErrorResponse(decoded.value, context);
        if (m_signInRefused)
            m_signInRefused(context);
        co_return std::nullopt;
    }
    handleErrorResponse(decoded.value, context);
    co_return std::nullopt;
}

// Looks for an errors array first, then for a message, and falls back to a general text. Bodies
// that are not objects, such as an HTML page kept as text, get the general text, so their content
// is not shown to the user.
void ApiClient::handleErrorResponse(const ApiReply &body, const ViewContext &context)
{
    if (body && body->is_object()) {
        const auto errors = body->find("errors");
        if (errors != body->end() && errors->is_array()) {
            // An empty array ends here without a toast, even if the body also has a message.
            if (errors->empty())
                return;
            const Json &first = errors->front();
            if (!first.is_object()) {
                ToastSink::error(context, QStringLiteral("No details available."), QStringLiteral("Error"));
                return;
            }
            // Only the first error is shown: message "Name taken" with tag "Conflict" gives that
            // text under that title. A missing key and a null value both take the default.
            const auto message = first.find("message");
            const auto tag = first.find("tag");
            const QString text = message == first.end() || message->is_null()
                                     ? QStringLiteral("No details available.")
                                     : JsonX::textForm(*message);
            const QString title = tag == first.end() || tag->is_null() ? QStringLiteral("Error")
                                                                       : JsonX::textForm(*tag);
            ToastSink::error(context, text, title);
            return;
        }
        const auto message = body->find("message");
        if (message != body->end()) {
            ToastSink::error(context, QStringLiteral("Error: ") + JsonX::textForm(*message));
            return;
        }
    }
    ToastSink::error(context, unexpectedText);
}
