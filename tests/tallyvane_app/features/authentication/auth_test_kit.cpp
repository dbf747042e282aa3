/*
 * Builds signed-in users for the authentication tests and records what the program logs. The
 * claims go into a token and the token into a sign-in reply, which a test back end can then serve.
 * A separate step points the API client at that back end and rebuilds the service registrations,
 * and a capture object collects log lines for as long as it lives.
 */
#include "auth_test_kit.h"

#include "core/clients/api_client.h"
#include "core/utils/logger.h"
#include "injection_container.h"
#include "support/test_backend.h"

#include <qcoro/qcorotask.h>

namespace AuthTestKit {

namespace {
QByteArray base64Url(const QByteArray &bytes, bool padded)
{
    QByteArray::Base64Options options = QByteArray::Base64UrlEncoding;
    if (!padded)
        options |= QByteArray::OmitTrailingEquals;
    return bytes.toBase64(options);
}

// A Qt message handler is a plain function without a user pointer, so the running capture is
// reached through this one static slot.
LogCapture *&activeCapture()
{
    static LogCapture *capture = nullptr;
    return capture;
}
} // namespace

QString jwt(const Json &payload, bool padded)
{
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})", false);
    const QByteArray body = base64Url(QByteArray::fromStdString(payload.dump()), padded);
    // The last segment is a fixed text, not computed from the header and payload, so the token
    // only suits code that does not verify signatures.
    return QString::fromLatin1(header + '.' + body + ".c2lnbmF0dXJl");
}

Json claims(const QString &role, std::optional<qint64> exp)
{
    Json json = Json::object();
    json[roleClaim] = role.toStdString();
    json[nameIdClaim] = "u-17";
    json[nameClaim] = "ada";
    json["CompanyId"] = "c-3";
    if (exp)
        json["exp"] = *exp;
    return json;
}

Json reply(const QString &token, const Json &permissions)
{
    return Json{{"userId", "u-17"},
                {"firstName", "Ada"},
                {"lastName", "Byron"},
                {"token", token.toStdString()},
                {"refreshToken", "refresh-secret"},
                {"refreshTokenExpiry", "2025-02-01T00:00:00Z"},
                {"permissions", permissions}};
}

void registerAgainst(const TestBackend &backend)
{
    ApiClientOptions options;
    options.endpoint = backend.origin();
    ApiClient::setDefaultOptions(options);
    // The old registrations go only after the new endpoint is set, and the wait keeps the caller
    // from using the locator half filled.
    sl().reset();
    QCoro::waitFor(initializeDependencies());
}

LogCapture::LogCapture()
{
    activeCapture() = this;
    // The category is declared for reading; switching one level on is what a logging
    // rule does.
    auto &category = const_cast<QLoggingCategory &>(lcApp());
    // Read before the level is switched on, so that the destructor can put back the earlier
    // setting.
    m_infoWasEnabled = category.isInfoEnabled();
    category.setEnabled(QtInfoMsg, true);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    const_cast<QLoggingCategory &>(lcApp()).setEnabled(QtInfoMsg, m_infoWasEnabled);
    activeCapture() = nullptr;
}

bool LogCapture::contains(const QString &text) const
{
    for (const QString &line : m_lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (LogCapture *capture = activeCapture())
        capture->m_lines.append(QString::fromLatin1(context.category ? context.category : "") + QLatin1Char('|')
                                + message);
}

} // namespace AuthTestKit
