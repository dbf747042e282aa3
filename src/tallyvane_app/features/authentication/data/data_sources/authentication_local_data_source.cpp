/*
 * Turns a sign-in reply into stored preferences and answers later questions about the user from
 * them. Saving takes the role, name, user id, company and expiry from the token's claims, while
 * the permissions come from the reply itself. Permission checks read an in-memory list, which is
 * filled by a successful save or by loadPermissionsCache, so one of the two must run first. The
 * other getters read the preference store on each call.
 */
#include "features/authentication/data/data_sources/authentication_local_data_source.h"

#include "core/utils/data_protector.h"
#include "core/utils/date_time_helper.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/authentication/data/data_sources/jwt_decoder.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Keys = AuthPreferenceKeys;

AuthenticationLocalDataSource::AuthenticationLocalDataSource(std::shared_ptr<PreferenceStore> preferences)
    : m_preferences(std::move(preferences))
{
}

QCoro::Task<> AuthenticationLocalDataSource::saveAuthData(AuthModel model)
{
    if (!model.token)
        throw std::invalid_argument("Token is required");

    // Decode and check everything before the first write, so that a bad reply can never
    // leave a half-written sign-in that the next start would take as signed in.
    const Json claims = JwtDecoder::payload(*model.token);
    // A missing claim becomes an empty text, so its key is still written and replaces what an
    // earlier user left there.
    auto claim = [&claims](const char *type) { return JsonX::optString(claims, type).value_or(QString()); };
    const QString role = claim(TokenClaims::role);
    const QString userId = claim(TokenClaims::nameIdentifier);
    const QString name = claim(TokenClaims::name);
    const QString company = claim(TokenClaims::companyId);
    // Stays empty when the token has no expiry claim; the repository's reLogin then asks for a new
    // sign-in.
    QString expiry;
    // The claim counts seconds from the Unix epoch: 3600 means 01:00 UTC on the first day of 1970.
    if (const auto exp = JsonX::optInt(claims, TokenClaims::expiry))
        expiry = DateTimeHelper::toUtcIsoString(DateTimeHelper::secondsToDateTime(*exp));

    // The whole reply as JSON, both tokens included, which is why it is protected before storage.
    const QString userData = QString::fromStdString(model.toJson().dump());
    const std::vector<std::pair<QString, QString>> texts{
        {Keys::token, DataProtector::protect(*model.token)},
        {Keys::refreshToken, DataProtector::protect(model.refreshToken.value_or(QString()))},
        {Keys::refreshTokenExpiry, model.refreshTokenExpiry.value_or(QString())},
        {Keys::tokenExpiry, expiry},
        {Keys::userRole, role},
        {Keys::userName, name},
        {Keys::userId, userId},
        {Keys::companyId, company},
        {Keys::userData, DataProtector::protect(userData)},
    };
    const QStringList permissions = model.permissions.value_or(QStringList());

    bool written = true;
    // The write stands left of && so that it runs even after an earlier one failed; swapped, the
    // first failure would skip all later writes.
    for (const auto &[key, value] : texts)
        written = setString(key, value) && written;
    written = setStringList(permissions) && written;
    // One failed write discards the whole set, since a mix of old and new values could join one
    // user's token to another's role. An earlier stored sign-in is therefore lost too.
    if (!written) {
        for (const auto &entry : texts)
            m_preferences->remove(entry.first);
        m_preferences->remove(Keys::userPermissions);
        throw std::runtime_error("The sign-in could not be stored");
    }

    // Updated only after every write succeeded, so a failed save leaves the cache as it was.
    m_permissions = permissions;
    co_return;
}

QCoro::Task<> AuthenticationLocalDataSource::loadPermissionsCache()
{
    // A missing list empties the cache, dropping permissions held from before.
    m_permissions = m_preferences->getStringList(Keys::userPermissions).value_or(QStringList());
    co_return;
}

bool AuthenticationLocalDataSource::hasPermission(const QString &claim) const
{
    // Exact, case-sensitive match: "Users.View" does not grant "users.view".
    return m_permissions.contains(claim, Qt::CaseSensitive);
}

UserRole AuthenticationLocalDataSource::role() const
{
    return UserRoleX::fromString(m_preferences->getString(Keys::userRole));
}

std::optional<QString> AuthenticationLocalDataSource::companyId() const
{
    return m_preferences->getString(Keys::companyId);
}

std::optional<QString> AuthenticationLocalDataSource::userName() const
{
    return m_preferences->getString(Keys::userName);
}

std::optional<QString> AuthenticationLocalDataSource::userId() const
{
    return m_preferences->getString(Keys::userId);
}

std::optional<QString> AuthenticationLocalDataSource::tokenExpiry() const
{
    return m_preferences->getString(Keys::tokenExpiry);
}

std::optional<QString> AuthenticationLocalDataSource::token() const
{
    const auto stored = m_preferences->getString(Keys::token);
    if (!stored)
        return std::nullopt;
    auto plain = DataProtector::unprotect(*stored);
    // An empty text counts as no token, so callers need to test only for nullopt.
    if (!plain || plain->isEmpty())
        return std::nullopt;
    return plain;
}

bool AuthenticationLocalDataSource::setString(const QString &key, const QString &value)
{
    return m_preferences->setString(key, value);
}

bool AuthenticationLocalDataSource::setStringList(const QStringList &list)
{
    return m_preferences->setStringList(Keys::userPermissions, list);
}
