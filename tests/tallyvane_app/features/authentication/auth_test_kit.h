#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtMessageHandler>

#include <nlohmann/json.hpp>

#include <optional>

class TestBackend;

namespace AuthTestKit {

using Json = nlohmann::ordered_json;

inline const char *roleClaim = "http://schemas.microsoft.com/ws/2008/06/identity/claims/role";
inline const char *nameIdClaim = "http://schemas.xmlsoap.org/ws/2005/05/identity/claims/nameidentifier";
inline const char *nameClaim = "http://schemas.xmlsoap.org/ws/2005/05/identity/claims/name";

// A token with the given payload and a dummy signature; the payload is base64url
// without padding unless asked.
QString jwt(const Json &payload, bool padded = false);
// The claims of a typical user; exp at the first second of 2025 unless given.
Json claims(const QString &role = QStringLiteral("Admin"), std::optional<qint64> exp = 1735689600);
// A sign-in reply carrying the given token.
Json reply(const QString &token, const Json &permissions = Json::array({"Permissions.Users.View"}));

// Points the run's locator at the back end: fresh registrations, nothing made yet.
void registerAgainst(const TestBackend &backend);

// Every console line written while alive, "category|message", the application's
// information entries included.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QList<QString> &lines() const { return m_lines; }
    bool contains(const QString &text) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QtMessageHandler m_previous = nullptr;
    bool m_infoWasEnabled = false;
    QList<QString> m_lines;
};

} // namespace AuthTestKit
